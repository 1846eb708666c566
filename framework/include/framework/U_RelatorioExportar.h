#pragma once

#include "framework/C_Consult_Form5.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zorva::db {
class Query;
}
namespace zorva::report {
class Report;
}
namespace zorva::ui {
class SaveDialog;
}

namespace zorva::framework {

class TF_Print_Form5;

// The export-destination dialog "Exportar" (489 x 168 client pixels): a format list
// ("Excel", "PDF"), the target path with a button that asks for it in a save dialog, and
// "&Salvar" (the consultation window's "&Localizar" button) that exports the rows
// (Excel) or the report (PDF) through a hidden report window of its own, F_Print_Form5,
// which lives exactly as long as the dialog. The dialog stays open after an export;
// "&Sair" or Esc closes it. Opened by TF_Print_Form5::exportar_relatorio().
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel* Label1 = nullptr;
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* caminho = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::SaveDialog* SaveDialog1 = nullptr;

    // Set before the dialog is shown; not owned.
    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;  // kept for callers; the dialog's exports take every field
    int FormatoInicial = 0;      // the format list's item chosen when it shows: 0 Excel, 1 PDF

    // The export instance, created with the dialog and released with it.
    QPointer<TF_Print_Form5> F_Print_Form5;

    // --- handlers (bound by name) ---
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // Asks for the path in the save dialog, whose default extension is the chosen
    // format's ("pdf" for PDF, "xlsx" otherwise).
    void b_arquivoClick(QObject* Sender);
    // "&Salvar": an empty path is refused with a message and the focus goes to it; then
    // the PDF format (or a typed text that is no format) exports the report to the path
    // with ".pdf" appended when missing, and "Excel" the rows to the path with ".xlsx"
    // appended when missing.
    void B_LocalizaClick(QObject* Sender) override;

    // The format list's item that the text in it names (without regard to case); -1 when
    // it names none.
    int chosenFormat() const;
};

// The dialog shown last by exportar_relatorio(); cleared when that dialog is destroyed.
extern TF_RelatorioExportar* F_RelatorioExportar;

}  // namespace zorva::framework
