#pragma once

#include <db/Query.h>
#include <ui/Form.h>

#include <QVariant>
#include <QVariantList>

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zorva::ui {
class DataGrid;
struct GridColumn;
class PopupMenu;
class SpeedButton;
}  // namespace zorva::ui

namespace zorva::lookup {

// The oldest member of the search dialogs. The caller writes its statement into Query and
// sets ResultField and WordSearch before Open. With WordSearch the statement compares with
// LIKE against the string parameter WordSearch, which the dialog sets to the typed word
// upper-cased (Unicode's rules) as a pattern: "Conteúdo" %word%, "Iniciado por" word%,
// "Finalizado por" %word. A click on a column title orders by that column, ascending, then
// descending on the next click, keeping the statement's filter (only the top-level
// ordering is replaced); when the database refuses the result, "Erro no filtro!" is shown
// and the previous statement comes back.
class TF_PesquisaGlobal : public zorva::ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;      // 1-based position of the returned field
    bool WordSearch = false;  // show the search panel and feed the parameter WordSearch

    zorva::ui::SpeedButton* B_OK = nullptr;
    zorva::ui::SpeedButton* B_Cancela = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioConteudo = nullptr;
    QRadioButton* RadioIniciado = nullptr;
    QRadioButton* RadioFinalizado = nullptr;
    zorva::ui::SpeedButton* B_Pesquisa = nullptr;
    zorva::ui::DataGrid* DBGrid1 = nullptr;
    zorva::ui::PopupMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    zorva::ui::PopupMenu* PopupMenu2 = nullptr;
    QAction* Pesquisar2 = nullptr;
    zorva::db::Query Query;

    // The value of field ResultField of the row current on OK; null on cancel or with an
    // empty grid.
    QVariant Open();
    // Field `index` (1-based) of the last confirmed pick; null outside the values held
    // (also before the first pick).
    QVariant GetResults(int index) const;

    // --- handlers (bound by name) ---
    void FormShow(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Pesquisar2Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(zorva::ui::GridColumn& Column);

private:
    void setPattern();
    void reopen();

    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace zorva::lookup
