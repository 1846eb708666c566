#pragma once

#include <QObject>
#include <QString>

class QFrame;
class QHBoxLayout;
class QWidget;

namespace zorva::ui {
class SpeedButton;
}

namespace zorva::framework {

// The white tool bar band at the top of the module's windows: Panel_ToolBar (37 px high,
// spanning the window's width) holding a 5 px spacer Panel_TopToolBar, the 30 px row
// ToolBar1 and a bevel line at its bottom, Bevel_Panel. Buttons and dividers are appended
// to ToolBar1 from left to right. The band follows the window's width by itself.
class ToolBarBand : public QObject {
    Q_OBJECT
public:
    // Height of the band, in pixels.
    static constexpr int kHeight = 37;

    explicit ToolBarBand(QWidget& window);

    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

    // A flat 65 x 26 button, navy bold caption in the design font, glyph above the caption.
    ui::SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint);
    // A divider of `width` pixels between buttons.
    QFrame* addDivider(const QString& name, int width);
    // A white panel of `width` pixels, e.g. a one-pixel margin before the first button.
    QWidget* addSpacer(const QString& name, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut(int width);

    QWidget& m_window;
    QHBoxLayout* m_row = nullptr;
};

}  // namespace zorva::framework
