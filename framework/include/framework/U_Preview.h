#pragma once

#include <ui/Form.h>

#include <Qt>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace zorva::report {
class FindCursor;
class PageThumbnails;
class PageViewer;
class Report;
}  // namespace zorva::report
namespace zorva::ui {
class PopupMenu;
class SpeedButton;
}  // namespace zorva::ui

namespace zorva::framework {

class TNumEdit;

// The module's report preview: a maximised window around the report engine's page viewer,
// with print and exit buttons, paging buttons, a page-number field, a zoom list, a status
// line and a context menu (Ctrl+P print, Ctrl+G page field, Ctrl+Z zoom list, Esc close).
// From the page-number field, Page Up/Down scroll the page in steps of ten increments and
// turn to the neighbouring page at its ends, Home/End go to the top/bottom of the page and,
// with Ctrl alone, to the first/last page; the arrows scroll by one increment.
//
// Ctrl+F opens the find bar below the page: Enter finds the next occurrence of its word
// (Shift+Enter the previous one) in the report's texts, without regard to case or accents,
// through pages still being generated, going round at the end; the occurrence is marked on
// its page and scrolled into view, "não encontrado" when there is none; Esc closes the bar.
// "Miniaturas" shows the pages' thumbnails beside the page (hidden until asked for once,
// then remembered in the user's settings). "PDF" and "Excel" open the export dialog for
// the report shown, when the window showing it gave the way to export (setExporter).
//
// Texts are Portuguese only. The caller creates the window for one report, calls
// Execute() and releases the window afterwards (Form::Release), also after a failure.
class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Generates the report for the viewer and shows the window modally; returns when it
    // closes. A failure generating the report's first page propagates before the window
    // shows. The report must outlive the window; its pages stay bound to the viewer until
    // the window is destroyed.
    void Execute(report::Report& report);

    // The whole report has been sent to the viewer during this showing (it is generated in
    // slices between events; the status line tells when it is complete).
    bool executed() const { return Executed; }

    // How the report shown is exported: true for PDF, false for the rows as a spreadsheet.
    // Without it (or for a spreadsheet, without rows) the export buttons are disabled.
    using Exporter = std::function<void(bool pdf)>;
    void setExporter(Exporter exporter, bool withRows);

    // The settings key that remembers whether the thumbnails are shown.
    static const char* const kThumbnailsSetting;

    // --- components ---
    QWidget* ToolBar1 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_ExportaPdf = nullptr;
    ui::SpeedButton* B_ExportaExcel = nullptr;
    QFrame* ToolButton7 = nullptr;
    QWidget* Panel4 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    ui::SpeedButton* SpeedButton5 = nullptr;
    ui::SpeedButton* SpeedButton6 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    ui::SpeedButton* B_Procura = nullptr;
    ui::SpeedButton* B_Miniaturas = nullptr;
    report::PageThumbnails* Miniaturas = nullptr;
    report::PageViewer* ppViewer1 = nullptr;
    QFrame* P_Procura = nullptr;  // the find bar; properties hitNumber and hitPage (0: none)
    QLabel* Label4 = nullptr;
    QLineEdit* E_Procura = nullptr;
    ui::SpeedButton* B_ProcuraAnterior = nullptr;
    ui::SpeedButton* B_ProcuraProxima = nullptr;
    ui::SpeedButton* B_ProcuraFechar = nullptr;
    QLabel* L_Procura = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;  // the find bar's keys
    QAction* ProximaOcorrencia1 = nullptr;
    QAction* OcorrenciaAnterior1 = nullptr;
    QAction* FecharProcura1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_Status = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Procurar1 = nullptr;
    QAction* Miniaturas1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Sair1 = nullptr;

    // --- handlers (bound by name) ---
    virtual void FormShow(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void SpeedButton5Click(QObject* Sender);
    virtual void SpeedButton6Click(QObject* Sender);
    virtual void NumEdit1Enter(QObject* Sender);
    // Goes to the page in the field. Throws std::invalid_argument ("'3000000000' is not a
    // valid integer value") for a number that is no 32-bit integer.
    virtual void NumEdit1Exit(QObject* Sender);
    virtual void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void AdrockComboBox1Change(QObject* Sender);
    virtual void ppViewer1PageChange(QObject* Sender);
    virtual void ppViewer1StatusChange(QObject* Sender);
    virtual void Imprime1Click(QObject* Sender);
    virtual void Irparapgina1Click(QObject* Sender);
    virtual void Zoom1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
    virtual void B_ProcuraClick(QObject* Sender);
    virtual void B_ProcuraProximaClick(QObject* Sender);
    virtual void B_ProcuraAnteriorClick(QObject* Sender);
    virtual void B_ProcuraFecharClick(QObject* Sender);
    virtual void E_ProcuraChange(QObject* Sender);
    virtual void B_MiniaturasClick(QObject* Sender);
    virtual void B_ExportaPdfClick(QObject* Sender);
    virtual void B_ExportaExcelClick(QObject* Sender);

private:
    void buildToolBar();
    void buildPagingBox();
    void buildZoomBox();
    void buildMenu();
    void buildFindBar();
    void registerHandlers();
    void bindFindBar();
    void showThumbnails(bool shown);
    void showRememberedThumbnails();
    void showFound(int outcome);
    // Runs a viewer notification's handler as the window's events run.
    void notify(const QString& handler);

    bool Executed = false;
    std::unique_ptr<report::FindCursor> m_find;
    Exporter m_exporter;
};

// The preview window created last; cleared when that window is destroyed.
extern TF_Preview* F_Preview;

}  // namespace zorva::framework
