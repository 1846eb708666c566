#pragma once

#include <ui/Form.h>

#include <QString>

#include <exception>

class QAction;
class QLabel;
class QPlainTextEdit;

namespace zorva::ui {
class PopupMenu;
class SpeedButton;
}  // namespace zorva::ui

namespace zorva::errors {

// The module's error dialog and its exception handler.
//
// Translate() is the application's exception handler (installed by DBSync). An ordinary
// failure is shown with the database's user text (zorva.pkg_erro.mensagem_erro) while the
// raw message is kept as the technical text, which "Copiar informações técnicas" copies
// with the shown text. A failed on-line accounting posting ("CTB_ONLINE" in the message)
// records its inconsistencies, lists them in F_ProcessarContabilizacaoInconsistencia and
// clears them again; the dialog itself stays hidden then, unless nothing was recorded, in
// which case the message is shown as an ordinary failure so that it is not lost.
// A failure raised while the dialog is showing goes to the default message box and leaves
// the dialog's text alone.
class TF_Erro : public zorva::ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);
    ~TF_Erro() override;

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    zorva::ui::SpeedButton* SpeedButton1 = nullptr;
    zorva::ui::PopupMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

    // The raw message of the last ordinary failure shown; empty until the first.
    QString sMensagemTecnica;

    // The application's exception-handler signature. Returns once the user has closed
    // whatever it showed.
    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

private:
    void buildDesign();
    void showOrdinaryFailure(const QString& message);
    // Records, lists and clears the inconsistencies; true when there were any to list.
    bool listInconsistencies();
    bool showInconsistencyWindow();
};

// The single instance, created at load and destroyed by LibExit.
extern TF_Erro* F_Erro;

}  // namespace zorva::errors
