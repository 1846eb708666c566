#pragma once

#include <ui/Form.h>

#include <Qt>

class QAction;
class QComboBox;
class QFrame;
class QLabel;

namespace zorva::report {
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

    // --- components ---
    QWidget* ToolBar1 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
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
    report::PageViewer* ppViewer1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_Status = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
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

private:
    void buildToolBar();
    void buildPagingBox();
    void buildZoomBox();
    void buildMenu();
    void registerHandlers();
    // Runs a viewer notification's handler as the window's events run.
    void notify(const QString& handler);

    bool Executed = false;
};

// The preview window created last; cleared when that window is destroyed.
extern TF_Preview* F_Preview;

}  // namespace zorva::framework
