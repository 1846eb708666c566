#include "report/PageViewer.h"

#include "report/PageRenderer.h"
#include "report/PrinterDevice.h"
#include "report/Report.h"

#include "core/ScopeGuard.h"
#include "ui/Application.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zorva::report {

namespace {

constexpr int kDefaultIncrement = 20;
// Above this many device pixels a page is drawn straight onto the screen, exposed part
// only, instead of being kept as a picture (an A4 page at 1000 % would take hundreds of MB).
constexpr qint64 kMaxCachedPixels = 16 * 1024 * 1024;
// Generation between events runs this long at a time: the window stays answering while a
// slice produces some tens of pages.
constexpr qint64 kSliceMs = 25;

}  // namespace

PageViewer::PageViewer(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_backgroundColor(palette().color(QPalette::Dark)),
      m_pageColor(palette().color(QPalette::Base))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setSingleStep(kDefaultIncrement);
    verticalScrollBar()->setSingleStep(kDefaultIncrement);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_slices = new QTimer(this);
    m_slices->setInterval(0);  // as soon as the pending events are handled
    connect(m_slices, &QTimer::timeout, this, &PageViewer::generateSlice);
    relayout();
    refreshStatus();
}

PageViewer::~PageViewer() = default;

void PageViewer::setReport(Report* report)
{
    std::shared_ptr<Document> document;
    if (report) {
        core::ScopeGuard showNothing([this] {
            m_report = nullptr;
            bind(nullptr);
        });
        document = report->document();
        showNothing.dismiss();
    }
    m_report = report;
    bind(std::move(document));
}

void PageViewer::setDocument(std::shared_ptr<Document> document)
{
    m_report = nullptr;
    bind(std::move(document));
}

void PageViewer::bind(std::shared_ptr<Document> document)
{
    m_slices->stop();
    m_slicesWanted = false;
    m_renderer = document ? std::make_unique<PageRenderer>(*document) : nullptr;
    m_document = std::move(document);
    m_pageIndex = -1;
    m_cachedIndex = -1;
    m_hit.reset();
    relayout();
    if (m_document && generate(0))
        showPage(0);
    refreshStatus();
    viewport()->update();
}

bool PageViewer::generate(int index)
{
    // A failing generation still leaves the status line telling the pages there are.
    try {
        if (index == kAllPages) {
            m_document->generateAll();
            return true;
        }
        return m_document->ensurePage(index);
    } catch (...) {
        refreshStatus();
        throw;
    }
}

void PageViewer::printToDevices()
{
    if (!m_document)
        return;
    generate(kAllPages);
    if (m_pageIndex < 0 && m_document->availablePageCount() > 0)
        showPage(0);
    refreshStatus();
}

void PageViewer::generateInSlices()
{
    m_slicesWanted = m_document != nullptr;
    resumeSlices();
}

bool PageViewer::isGeneratingInSlices() const
{
    return m_slices->isActive();
}

void PageViewer::resumeSlices()
{
    // Only while shown: once the window closes, its owner may close the report's queries.
    if (m_slicesWanted && isVisible() && !m_document->isComplete() && !m_document->hasFailed())
        m_slices->start();
}

void PageViewer::generateSlice()
{
    if (!isVisible() || m_document->isComplete() || m_document->hasFailed()) {
        m_slices->stop();
        return;
    }
    const bool generated = ui::Application::instance().Dispatch(this, [this] {
        QElapsedTimer slice;
        slice.start();
        while (slice.elapsed() < kSliceMs && generate(m_document->availablePageCount())) {
        }
    });
    if (!generated || m_document->isComplete())
        m_slices->stop();
    refreshStatus();
}

int PageViewer::pageCount() const
{
    return m_document ? m_document->availablePageCount() : 0;
}

int PageViewer::zoomPercentage() const
{
    return m_layout.percentage > 0 ? m_layout.percentage : m_percentage;
}

void PageViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoom = setting;
    if (setting == ZoomSetting::Percentage)
        m_percentage = zoomPercentage();
    relayout();
}

void PageViewer::setZoomPercentage(int percent)
{
    m_zoom = ZoomSetting::Percentage;
    m_percentage = std::clamp(percent, ViewerLayout::kMinPercentage, ViewerLayout::kMaxPercentage);
    relayout();
}

void PageViewer::setDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    relayout();
}

void PageViewer::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    viewport()->update();
}

void PageViewer::setPageColor(const QColor& color)
{
    m_pageColor = color;
    m_cachedIndex = -1;
    viewport()->update();
}

void PageViewer::firstPage()
{
    gotoPage(1);
}

void PageViewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void PageViewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void PageViewer::lastPage()
{
    if (!m_document)
        return;
    generate(kAllPages);
    gotoPage(m_document->availablePageCount());
}

void PageViewer::gotoPage(int pageNo)
{
    if (!m_document)
        return;
    const int wanted = std::max(pageNo, 1) - 1;
    generate(wanted);
    const int available = m_document->availablePageCount();
    if (available > 0)
        showPage(std::min(wanted, available - 1));
    refreshStatus();
}

void PageViewer::showHit(const std::optional<TextHit>& hit)
{
    m_hit = hit;
    if (hit && m_document) {
        gotoPage(hit->page + 1);
        // Scrolled so that the occurrence stands in the middle of the view when it was out of it.
        const QRect shown = viewportRect(hit->box);
        auto reveal = [](QScrollBar* bar, int from, int to, int size) {
            if (from < 0 || to > size)
                bar->setValue(bar->value() + (from + to) / 2 - size / 2);
        };
        reveal(verticalScrollBar(), shown.top(), shown.bottom(), viewport()->height());
        reveal(horizontalScrollBar(), shown.left(), shown.right(), viewport()->width());
    }
    viewport()->update();
}

QRect PageViewer::viewportRect(const MmRect& box) const
{
    const QPointF origin =
        m_layout.page.topLeft() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF rect(origin.x() + box.x * m_layout.scale, origin.y() + box.y * m_layout.scale,
                      box.width * m_layout.scale, box.height * m_layout.scale);
    return rect.toAlignedRect();
}

bool PageViewer::print()
{
    if (!m_document)
        return false;
    PrintSettings settings;
    if (m_report) {
        settings.showDialog = m_report->showPrintDialog;
        settings.allowPrintToFile = m_report->allowPrintToFile;
    }
    // Printing may have generated pages, or failed part way.
    const core::ScopeGuard refresh([this] { refreshStatus(); });
    return PrinterDevice::print(*m_document, this, settings);
}

ViewerScrollBar PageViewer::horizontalScroll() const
{
    return ViewerScrollBar(horizontalScrollBar(), viewport(), Qt::Horizontal);
}

ViewerScrollBar PageViewer::verticalScroll() const
{
    return ViewerScrollBar(verticalScrollBar(), viewport(), Qt::Vertical);
}

int PageViewer::clientWidth() const
{
    return viewport()->width();
}

int PageViewer::clientHeight() const
{
    return viewport()->height();
}

void PageViewer::showPage(int index)
{
    const bool changed = index != m_pageIndex;
    m_pageIndex = index;
    if (!changed)
        return;
    m_cachedIndex = -1;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT pageChanged(absolutePageNo());
}

void PageViewer::relayout()
{
    // Applying the scroll bar policies resizes the viewport, which comes back here.
    if (m_relayouting)
        return;
    m_relayouting = true;

    ViewerLayout::Input input;
    if (m_document) {
        const PageSetup& setup = m_document->pageSetup();
        input.pageMm = QSizeF(setup.pageWidthMm(), setup.pageHeightMm());
    }
    input.pixelsPerMm = PageRenderer::unitsPerMm(*this);
    input.zoom = m_zoom;
    input.percentage = m_percentage;
    input.deadSpace = m_deadSpace;
    input.available = maximumViewportSize();
    input.verticalBarWidth = verticalScrollBar()->sizeHint().width();
    input.horizontalBarHeight = horizontalScrollBar()->sizeHint().height();
    const ViewerLayout::Result previous = m_layout;
    m_layout = m_document ? ViewerLayout::compute(input) : ViewerLayout::Result{};
    if (m_layout.scale != previous.scale)
        m_cachedIndex = -1;

    // Keep the same part of the page in view across a zoom change.
    auto keepFraction = [](QScrollBar* bar, int newMax) {
        const double fraction = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
        bar->setRange(0, newMax);
        bar->setValue(static_cast<int>(std::lround(fraction * newMax)));
    };
    setHorizontalScrollBarPolicy(m_layout.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(m_layout.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    keepFraction(horizontalScrollBar(), m_layout.horizontalMax);
    keepFraction(verticalScrollBar(), m_layout.verticalMax);
    horizontalScrollBar()->setPageStep(std::max(1, m_layout.viewport.width()));
    verticalScrollBar()->setPageStep(std::max(1, m_layout.viewport.height()));

    m_relayouting = false;
    viewport()->update();
}

void PageViewer::refreshStatus()
{
    QString status;
    if (m_document) {
        const int count = m_document->availablePageCount();
        if (count == 0 && m_document->isComplete())
            status = QStringLiteral("Nenhuma página");
        else if (m_document->isComplete())
            status = QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(count);
        else if (m_document->hasFailed())
            status = QStringLiteral("Página %1 de %2 (relatório incompleto)").arg(absolutePageNo()).arg(count);
        else
            status = QStringLiteral("Página %1 de pelo menos %2").arg(absolutePageNo()).arg(count);
    }
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(m_status);
}

const Page* PageViewer::currentPage() const
{
    if (!m_document || m_pageIndex < 0 || m_pageIndex >= m_document->availablePageCount())
        return nullptr;
    return &m_document->page(m_pageIndex);
}

QPixmap PageViewer::pagePicture(const Page& page)
{
    const qreal ratio = devicePixelRatioF();
    if (m_cachedIndex != m_pageIndex || m_cache.devicePixelRatio() != ratio) {
        QPixmap picture(m_layout.page.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(m_pageColor);
        QPainter painter(&picture);
        m_renderer->render(painter, page, QPointF(0, 0), m_layout.scale);
        painter.end();
        m_cache = picture;
        m_cachedIndex = m_pageIndex;
    }
    return m_cache;
}

void PageViewer::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_backgroundColor);
    const Page* page = currentPage();
    if (!page || m_layout.page.isEmpty())
        return;

    const QRect pageRect = m_layout.page.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(pageRect.adjusted(-1, -1, 0, 0));

    const qreal ratio = devicePixelRatioF();
    const qint64 devicePixels = qint64(pageRect.width() * ratio) * qint64(pageRect.height() * ratio);
    if (devicePixels <= kMaxCachedPixels) {
        painter.drawPixmap(pageRect.topLeft(), pagePicture(*page));
    } else {
        m_cache = QPixmap();
        m_cachedIndex = -1;
        const QRect exposed = pageRect.intersected(event->rect());
        painter.fillRect(exposed, m_pageColor);
        painter.setClipRect(exposed);
        m_renderer->render(painter, *page, pageRect.topLeft(), m_layout.scale);
    }
    if (m_hit && m_hit->page == m_pageIndex) {
        // Over the drawn page, not in its cached picture: the mark moves, the page does not.
        const QRect mark = viewportRect(m_hit->box).adjusted(-1, -1, 1, 1);
        painter.setClipping(false);
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlpha(90);
        painter.fillRect(mark, fill);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(mark);
    }
}

void PageViewer::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    resumeSlices();
}

void PageViewer::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    m_slices->stop();
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PageViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PageViewer::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        relayout();
}

}  // namespace zorva::report
