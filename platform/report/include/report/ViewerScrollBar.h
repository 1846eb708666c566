#pragma once

#include <Qt>

class QScrollBar;
class QWidget;

namespace zorva::report {

// One scroll bar of the page viewer's scroll box. Every value is in screen pixels.
// range() is the extent of the scrolled area, never less than the client size, so
// range() - clientSize() is always the last position: the bottom (or right end) of the page.
class ViewerScrollBar {
public:
    ViewerScrollBar(QScrollBar* bar, QWidget* viewport, Qt::Orientation orientation);

    int position() const;
    // Clamped to 0 .. range() - clientSize().
    void setPosition(int pixels);
    int range() const;
    // The step of one arrow key or button. The viewer's default is 20 pixels.
    int increment() const;
    void setIncrement(int pixels);
    // The viewport's width (horizontal bar) or height (vertical bar).
    int clientSize() const;

private:
    QScrollBar* m_bar;
    QWidget* m_viewport;
    Qt::Orientation m_orientation;
};

}  // namespace zorva::report
