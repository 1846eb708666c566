#include "framework/ToolBarBand.h"

#include <ui/DesignFont.h>
#include <ui/SpeedButton.h>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>

namespace zorva::framework {
namespace {

constexpr int kTopSpacerHeight = 5;
constexpr int kToolBar1Height = 30;
constexpr int kBevelHeight = 3;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 26;

QWidget* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

}  // namespace

ToolBarBand::ToolBarBand(QWidget& window) : QObject(&window), m_window(window)
{
    Panel_ToolBar = whitePanel(&window, QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar = whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    ToolBar1 = whitePanel(Panel_ToolBar, QStringLiteral("ToolBar1"));
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    m_row = new QHBoxLayout(ToolBar1);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addStretch(1);
    window.installEventFilter(this);
    layOut(window.width());
}

ui::SpeedButton* ToolBarBand::addButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new ui::SpeedButton(ToolBar1, name);
    button->setCaption(caption);
    button->setHint(hint);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    QFont font = ui::designFont();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    // Before the closing stretch.
    m_row->insertWidget(m_row->count() - 1, button, 0, Qt::AlignTop);
    return button;
}

QFrame* ToolBarBand::addDivider(const QString& name, int width)
{
    auto* divider = new QFrame(ToolBar1);
    divider->setObjectName(name);
    divider->setFixedSize(width, kButtonHeight);
    m_row->insertWidget(m_row->count() - 1, divider, 0, Qt::AlignTop);
    return divider;
}

QWidget* ToolBarBand::addSpacer(const QString& name, int width)
{
    QWidget* spacer = whitePanel(ToolBar1, name);
    spacer->setFixedSize(width, kButtonHeight);
    m_row->insertWidget(m_row->count() - 1, spacer, 0, Qt::AlignBottom);
    return spacer;
}

bool ToolBarBand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Resize)
        layOut(m_window.width());
    return QObject::eventFilter(watched, event);
}

void ToolBarBand::layOut(int width)
{
    // The band is aligned to the top and spans the window; its bevel sits on its bottom edge.
    Panel_ToolBar->setGeometry(0, 0, width, kHeight);
    Panel_TopToolBar->setGeometry(0, 0, width, kTopSpacerHeight);
    ToolBar1->setGeometry(0, kTopSpacerHeight, width, kToolBar1Height);
    Bevel_Panel->setGeometry(0, kHeight - kBevelHeight, width, kBevelHeight);
}

}  // namespace zorva::framework
