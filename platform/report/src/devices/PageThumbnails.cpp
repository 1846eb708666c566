#include "report/PageThumbnails.h"

#include "report/PageRenderer.h"
#include "report/PageViewer.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <unordered_map>

namespace zorva::report {

// The pages of the viewer's document as rows; a row's picture is drawn when a view first
// asks for it, so only the thumbnails scrolled into view cost anything.
class PageThumbnails::Model : public QAbstractListModel {
public:
    explicit Model(QObject* parent) : QAbstractListModel(parent) {}

    void setDocument(const std::shared_ptr<Document>& document)
    {
        beginResetModel();
        m_document = document;
        m_renderer = document ? std::make_unique<PageRenderer>(*document) : nullptr;
        m_pictures.clear();
        m_rows = 0;
        endResetModel();
        refresh();
    }

    // New pages have been generated.
    void refresh()
    {
        const int available = m_document ? m_document->availablePageCount() : 0;
        if (available <= m_rows)
            return;
        beginInsertRows(QModelIndex(), m_rows, available - 1);
        m_rows = available;
        endInsertRows();
    }

    const Document* document() const { return m_document.get(); }
    int drawnCount() const { return static_cast<int>(m_pictures.size()); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_document)
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole)
            return picture(index.row());
        if (role == Qt::SizeHintRole)
            return pictureSize() + QSize(8, 24);
        return {};
    }

private:
    QSize pictureSize() const
    {
        const PageSetup& setup = m_document->pageSetup();
        const double height = kWidth * setup.pageHeightMm() / setup.pageWidthMm();
        return QSize(kWidth, static_cast<int>(std::lround(height)));
    }

    QPixmap picture(int row) const
    {
        auto it = m_pictures.find(row);
        if (it != m_pictures.end())
            return it->second;
        QPixmap pixmap(pictureSize());
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        m_renderer->render(painter, m_document->page(row), QPointF(0, 0),
                           kWidth / m_document->pageSetup().pageWidthMm());
        painter.setPen(Qt::gray);
        painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
        painter.end();
        return m_pictures.emplace(row, pixmap).first->second;
    }

    std::shared_ptr<Document> m_document;
    std::unique_ptr<PageRenderer> m_renderer;
    mutable std::unordered_map<int, QPixmap> m_pictures;
    int m_rows = 0;
};

PageThumbnails::PageThumbnails(PageViewer& viewer, QWidget* parent)
    : QListView(parent), m_viewer(viewer), m_model(new Model(this))
{
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(kWidth, kWidth * 2));
    setSpacing(4);
    setFixedWidth(kWidth + 40);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { m_viewer.gotoPage(index.row() + 1); });
    connect(this, &QListView::activated, this,
            [this](const QModelIndex& index) { m_viewer.gotoPage(index.row() + 1); });
    connect(&m_viewer, &PageViewer::statusChanged, this, &PageThumbnails::followViewer);
    connect(&m_viewer, &PageViewer::pageChanged, this, &PageThumbnails::followViewer);
    followViewer();
}

PageThumbnails::~PageThumbnails() = default;

int PageThumbnails::drawnCount() const
{
    return m_model->drawnCount();
}

void PageThumbnails::followViewer()
{
    if (m_model->document() != m_viewer.document().get())
        m_model->setDocument(m_viewer.document());
    else
        m_model->refresh();
    const QModelIndex shown = m_model->index(m_viewer.absolutePageNo() - 1);
    if (shown.isValid() && currentIndex() != shown) {
        setCurrentIndex(shown);
        scrollTo(shown);
    }
}

}  // namespace zorva::report
