#pragma once

#include "framework/C_Global_Form5.h"

#include <ui/Events.h>

class QAction;

namespace zorva::ui {
class PopupMenu;
class SpeedButton;
}  // namespace zorva::ui

namespace zorva::framework {

// The base of a single data window: resizable (system-menu and minimize icons), black
// text, the "&Sair" button ("Fechar a tela"), Esc to close and Enter to move on.
//
// Deriving a window (see TF_Consult_Form5):
//   - Override FormCreate / FormShow / FormDestroy (virtual) and call the base first:
//     the base creation has let the pending window messages through once when the
//     derived creation code runs. FormDestroy runs while the whole window still exists,
//     when it is released (Release()), freed (Free()) or made by
//     Application::CreateForm().
//   - Esc anywhere clicks B_Sair (through Sair1 "&Sair" of the window's context menu
//     PopupMenu3), unless a context menu nearer to the focused control has its own Esc.
//     B_Sair closes the window; a modal one returns mrCancel.
//   - Enter moves the focus to the next control and never reaches the control, except in
//     a memo (a new line) and in a ui::DataGrid (next column, from the last to the first).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_Single_Form5"));
    ~TF_Single_Form5() override;

    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    // --- handlers (bound by name) ---
    // Lets the application process its pending window messages once.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    // Esc: clicks B_Sair.
    virtual void Sair1Click(QObject* Sender);
};

}  // namespace zorva::framework
