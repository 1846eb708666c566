#pragma once

// The on-screen device: shows one page of a generated report at a time, with zoom, paging,
// scroll bars and printing. Only the shown page is drawn, once per zoom, and kept as a
// picture while it stays on screen.

#include "report/PageModel.h"
#include "report/TextFinder.h"
#include "report/ViewerLayout.h"
#include "report/ViewerScrollBar.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>

#include <memory>
#include <optional>

class QTimer;

namespace zorva::report {

class PageRenderer;
class Report;

class PageViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    // Binds the viewer to a report (not owned: it must outlive the binding) and shows the
    // first page of its current document, generated when it has none. Printing from the
    // viewer follows the report's print settings. nullptr unbinds.
    void setReport(Report* report);
    Report* report() const { return m_report; }

    // Binds the viewer to generated pages of no report (an archive loaded again, say) and
    // shows the first one; nullptr unbinds. A failure generating the first page propagates (the document
    // stays bound with the pages it has).
    void setDocument(std::shared_ptr<Document> document);
    const std::shared_ptr<Document>& document() const { return m_document; }

    // Generates the rest of the shown document; afterwards the page count is final.
    void printToDevices();
    // Generates the rest of the shown document in slices between the window's events, while the
    // viewer is shown, so that it answers at once; the status line follows the pages as they
    // come. Going to a page not generated yet still generates up to it at once. A failure
    // stops the slices and goes to the application's exception handler (the pages so far stay).
    void generateInSlices();
    bool isGeneratingInSlices() const;

    // The default zoom setting is page width; 100 % is the page's real size on the screen.
    ZoomSetting zoomSetting() const { return m_zoom; }
    void setZoomSetting(ZoomSetting setting);
    // The zoom in effect, also under page width and whole page (with nothing shown: the
    // percentage last set, 100 by default).
    int zoomPercentage() const;
    // Switches to ZoomSetting::Percentage; clamped to ViewerLayout's limits (1 to 1000).
    void setZoomPercentage(int percent);

    // Pixels around the page; the default is 30.
    int deadSpace() const { return m_deadSpace; }
    void setDeadSpace(int pixels);
    // Around the page; the default is the palette's dark (button shadow) colour.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // The paper; the default is the palette's base (window) colour.
    QColor pageColor() const { return m_pageColor; }
    void setPageColor(const QColor& color);

    // Paging. Page numbers are 1-based; a number outside the report goes to the first or the
    // last page. Pages not generated yet are generated here, and generation failures
    // propagate to the caller.
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int pageNo);
    // The page shown, 1-based; 0 when nothing is shown.
    int absolutePageNo() const { return m_pageIndex + 1; }
    // The pages generated so far; final once the report is complete.
    int pageCount() const;
    // "Página 3 de 12"; while pages are still to come, "Página 3 de pelo menos 5".
    QString statusText() const { return m_status; }

    // Marks a found occurrence: goes to its page, highlights it and scrolls it into view;
    // nullopt removes the mark.
    void showHit(const std::optional<TextHit>& hit);
    const std::optional<TextHit>& hit() const { return m_hit; }
    // Where a rectangle of the shown page (mm) is on the viewport, in pixels.
    QRect viewportRect(const MmRect& box) const;

    // Prints the pages shown through the printer device (and its print dialog, unless the
    // bound report turns it off); false when there is nothing to print or the user cancelled.
    bool print();

    // The scroll box, in pixels.
    ViewerScrollBar horizontalScroll() const;
    ViewerScrollBar verticalScroll() const;
    int clientWidth() const;
    int clientHeight() const;

Q_SIGNALS:
    void pageChanged(int absolutePageNo);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int kAllPages = -1;
    // Generates the document up to page `index` (kAllPages: all of it); whether it exists.
    bool generate(int index);
    void generateSlice();
    void resumeSlices();
    void bind(std::shared_ptr<Document> document);
    void showPage(int index);
    void relayout();
    void refreshStatus();
    const Page* currentPage() const;
    QPixmap pagePicture(const Page& page);

    Report* m_report = nullptr;
    std::shared_ptr<Document> m_document;
    std::unique_ptr<PageRenderer> m_renderer;
    int m_pageIndex = -1;
    ZoomSetting m_zoom = ZoomSetting::PageWidth;
    int m_percentage = 100;
    int m_deadSpace = 30;
    QColor m_backgroundColor;
    QColor m_pageColor;
    ViewerLayout::Result m_layout;
    bool m_relayouting = false;
    QString m_status;
    // The shown page drawn at the current zoom; m_cachedIndex -1 when stale.
    QPixmap m_cache;
    int m_cachedIndex = -1;
    // Generation between events: asked for the bound document, runs while shown.
    QTimer* m_slices = nullptr;
    bool m_slicesWanted = false;
    std::optional<TextHit> m_hit;
};

}  // namespace zorva::report
