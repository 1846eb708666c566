#include "framework/C_Global_Form5.h"

#include "framework/ToolBarBand.h"

#include <ui/DesignFont.h>

#include <QApplication>

namespace zorva::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* owner, const QString& name) : Form(owner, name)
{
    // A placeholder every derived window replaces.
    setCaption(QStringLiteral("<Inserir um Título>"));
    setBorderStyle(BorderStyle::Single);
    setClientSize(398, 210);
    setPosition(Position::ScreenCenter);
    setFont(ui::designFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(palette);

    m_band = new ToolBarBand(*this);
    Panel_ToolBar = m_band->Panel_ToolBar;
    Panel_TopToolBar = m_band->Panel_TopToolBar;
    ToolBar1 = m_band->ToolBar1;
    Bevel_Panel = m_band->Bevel_Panel;
    Panel_Separator_1 = m_band->addSpacer(QStringLiteral("Panel_Separator_1"), 1);
}

TF_Global_Form5::~TF_Global_Form5() = default;

}  // namespace zorva::framework
