#pragma once

#include "framework/ToolBarBand.h"

#include <ui/Form.h>

#include <QString>

class QFrame;

namespace zorva::framework {

// The root of the module's data windows (as opposed to the report windows of
// TF_Print_Form5): a 398 x 210 window, single border, centred on the screen, white text
// on the button-face colour, with the white tool bar band at the top. Its first item is
// the one-pixel white Panel_Separator_1, so the buttons start one pixel from the left.
// No behaviour: see TF_Single_Form5. Derived windows append their buttons to the band
// (toolBar()) and place their controls below it (top >= kToolBarHeight).
class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    // Height of the tool bar band, in pixels.
    static constexpr int kToolBarHeight = ToolBarBand::kHeight;

    explicit TF_Global_Form5(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_Global_Form5"));
    ~TF_Global_Form5() override;

    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QWidget* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

protected:
    ToolBarBand& toolBar() const { return *m_band; }

private:
    ToolBarBand* m_band = nullptr;
};

}  // namespace zorva::framework
