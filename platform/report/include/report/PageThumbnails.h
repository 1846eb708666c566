#pragma once

// A column of small pictures of a viewer's pages: one per page generated so far, each drawn
// only when it first comes into view; a click shows that page in the viewer, and the page
// the viewer shows is the selected one.

#include <QListView>

namespace zorva::report {

class PageViewer;

class PageThumbnails : public QListView {
    Q_OBJECT
public:
    // Follows `viewer` (not owned) from now on, whatever document it is bound to.
    explicit PageThumbnails(PageViewer& viewer, QWidget* parent = nullptr);
    ~PageThumbnails() override;

    // A thumbnail's width in pixels; the default is 96.
    static constexpr int kWidth = 96;

    // Pictures drawn so far (they are drawn as they come into view, not before).
    int drawnCount() const;

private:
    class Model;
    void followViewer();

    PageViewer& m_viewer;
    Model* m_model = nullptr;
};

}  // namespace zorva::report
