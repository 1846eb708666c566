#pragma once

#include <ui/Events.h>
#include <ui/Form.h>

#include <QString>

class QFrame;

namespace zorva::db {
class DataSet;
class Query;
}  // namespace zorva::db
namespace zorva::i18n {
class LangDispatcher;
class TranslationTable;
}  // namespace zorva::i18n
namespace zorva::report {
class Report;
}
namespace zorva::ui {
class PrintDialog;
class SpeedButton;
}  // namespace zorva::ui

namespace zorva::framework {

class TF_Preview;

// The base of the module's report windows: a small fixed-size window (481 x 199 client
// pixels by default) with a white toolbar band at the top holding "&Visualiza",
// "&Imprime" and "&Sair" (plus the hidden "E&xportar" and "&Envia"), captions and hints in
// Portuguese, Spanish or English as the language dispatcher says.
//
// Deriving a report window (see TF_RPrevisaoEmbarqueV2):
//   - Construct the base with the window's own name, then set the caption, client size
//     and controls. Controls are children of the window placed at their design position
//     below the band: top >= kToolBarHeight (37 px). The band stretches over the width.
//   - Override B_VisualizaClick / B_ImprimeClick / FormShow (virtual), calling the base
//     version first. The base binds the buttons and the show event by handler name and
//     looks the name up when the event fires, so overrides need no registration; a
//     derived window may also re-register a name with setHandler() instead.
//   - A printer-setup button of the derived window binds its click to "B_ConfiguraClick":
//       bind(B_Configura, ui::Event::OnClick, QStringLiteral("B_ConfiguraClick"));
//   - The View and Print handlers always run through the click guard: the focus is
//     dropped first (a pending edit is committed and its exit handler has run), a click
//     while either handler is still running is refused silently, and the guard is reset
//     when the handler returns or raises (the failure then reaches the application's
//     exception handler). Sender is the button pressed.
//   - Enter moves to the next control, except in a memo (QPlainTextEdit, QTextEdit) and in
//     a data grid (ui::DataGrid, the focused cell editor included), where it selects the
//     next column and wraps from the last to the first.
//   - Preview() shows a report in a preview window owned by the application;
//     PreviewOwned() in one owned by the report window, closing the window's main query
//     afterwards. Both release the preview window also when showing the report fails.
//   - The exports (exportar_relatorio, exportar_excel2, exportar_pdf, exportar_excel) are
//     public so that any window may call them on a report window; none of the base's
//     buttons does (B_Exportar is hidden and has no handler).
//   - The window caption's translation is keyed to the name F_Print_Form5: a derived window
//     with a name of its own keeps its caption in every language.
class TF_Print_Form5 : public ui::Form {
    Q_OBJECT
public:
    // Height of the toolbar band, in pixels.
    static constexpr int kToolBarHeight = 37;

    // `dispatcher` decides the language of the toolbar; nullptr takes the data module's
    // siLangDispatcher_Main when the data module exists (no translation otherwise).
    explicit TF_Print_Form5(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_Print_Form5"),
                            i18n::LangDispatcher* dispatcher = nullptr);
    ~TF_Print_Form5() override;

    // --- components ---
    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_Envia = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    QFrame* ToolButton1 = nullptr;
    ui::PrintDialog* PrintDialog1 = nullptr;
    i18n::TranslationTable* siLang_F_Print_Form5 = nullptr;

    // For derived windows; the base never reads or writes them.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    // --- handlers (bound by name) ---
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    // Printer setup: the print dialog, page numbers enabled; its answer is not used.
    virtual void B_ConfiguraClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void ToolButton6Click(QObject* Sender);

    // Shows `Report` in a new preview window owned by the application (F_Preview) and
    // returns when the user closes it; the window is released afterwards, also when the
    // preview fails (the failure then continues to the caller). The caller sets the
    // report's device type.
    void Preview(QObject* Sender, report::Report& Report);
    // The same with a preview window owned by this window; afterwards, also when the
    // preview fails, the window is released and `closeAfterwards` (when given) is closed.
    void PreviewOwned(report::Report& Report, db::Query* closeAfterwards);

    // What the spreadsheet writer keeps between the exports of this window: the file of
    // the last one, and how many empty worksheets it has appended after "Relatório" (one
    // per export, each file carrying them all).
    struct SpreadsheetComponent {
        QString FileName;
        int appendedSheets = 0;
    };
    SpreadsheetComponent XLS;

    // --- exports ---
    // Shows the export-destination dialog (TF_RelatorioExportar) for these rows and this
    // report modally, and releases it afterwards.
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);
    // The same dialog from the preview's buttons, showing PDF or Excel chosen.
    void exportFromPreview(db::Query* rows, report::Report& report, bool pdf);
    // Writes the rows to the spreadsheet `caminho` (replaced without asking): worksheet
    // "Relatório" as writeRowsToWorksheet() says, then the appended empty worksheets. Then
    // asks whether to open it. Any failure shows "Erro ao Gerar Arquivo! ..." and goes no
    // further; the file that was there stays as it was.
    void exportar_excel2(db::DataSet& Q_Registro, const QString& caminho);
    // Prints the report to the PDF file `caminho`, asking first when the file exists (No
    // leaves it untouched and shows nothing). The report's device, output file and
    // print-dialog setting are restored afterwards, also on failure; failures reach the
    // caller (the application's exception handler).
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // Writes the first NumeroTotalColunas fields of the rows (0: all) through the
    // spreadsheet application made by name ("Excel.Application"), as fillSheetFromRows()
    // says, and saves its workbook as `caminho`, asking first when the file exists. The
    // application quits also on failure; failures reach the caller.
    void exportar_excel(db::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas);

    // A guarded View or Print handler is running.
    bool clickInProgress() const { return BotaoClicado; }

private:
    void buildToolBar();
    void addTranslations();
    void registerHandlers();
    void VisualizaClickProtegido(QObject* Sender);
    void ImprimeClickProtegido(QObject* Sender);
    void runGuarded(const ui::NotifyEvent& handler, QObject* Sender);
    // Opens a written spreadsheet with the desktop's handler, else the office suite, else
    // warns that neither could be started.
    void abrir_planilha(const QString& arquivo);
    bool abrir_planilha_excel(const QString& arquivo);
    bool abrir_planilha_openoffice(const QString& arquivo);
    // Makes `preview` the current F_Preview, shows `report` in it (exporting through this
    // window) and releases it.
    void runPreview(TF_Preview* preview, report::Report& report, db::Query* closeAfterwards);
    void showExportDialog(db::Query* rows, report::Report* report, int columns, int format);

    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;
};

}  // namespace zorva::framework
