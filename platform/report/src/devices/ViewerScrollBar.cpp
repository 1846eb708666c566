#include "report/ViewerScrollBar.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace zorva::report {

ViewerScrollBar::ViewerScrollBar(QScrollBar* bar, QWidget* viewport, Qt::Orientation orientation)
    : m_bar(bar), m_viewport(viewport), m_orientation(orientation)
{}

int ViewerScrollBar::position() const
{
    return m_bar->value();
}

void ViewerScrollBar::setPosition(int pixels)
{
    m_bar->setValue(std::clamp(pixels, m_bar->minimum(), m_bar->maximum()));
}

int ViewerScrollBar::range() const
{
    return m_bar->maximum() + clientSize();
}

int ViewerScrollBar::increment() const
{
    return m_bar->singleStep();
}

void ViewerScrollBar::setIncrement(int pixels)
{
    m_bar->setSingleStep(std::max(1, pixels));
}

int ViewerScrollBar::clientSize() const
{
    return m_orientation == Qt::Horizontal ? m_viewport->width() : m_viewport->height();
}

}  // namespace zorva::report
