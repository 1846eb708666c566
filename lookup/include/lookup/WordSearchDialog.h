#pragma once

#include "lookup/SearchFilter.h"

#include <db/Query.h>
#include <ui/Form.h>

#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zorva::framework {
class ToolBarBand;
}
namespace zorva::ui {
class DataTableView;
class PopupMenu;
class SpeedButton;
struct GridColumn;
}  // namespace zorva::ui

// Search style of TF_PesquisaGlobal2, TF_PesquisaGlobal5 and TF_PesquisaGlobal5Report.
enum pgStyle {
    pgSingle,      // pick only: no search panel, no search button, F3 off
    pgWordSearch,  // pick with word search
};

namespace zorva::lookup {

// What the dialogs that search by a typed word against a chosen column share: the tool bar
// with "&OK" and "&Cancela", the search panel Panel1 (column list ComboBox1, operator list
// ComboBox2, the word Word_Search, the case modes), the context menus (F3 searches, Enter
// confirms, Esc cancels; Enter in the word searches and then focuses the grid) and the
// query on "Data_Base" the grid shows.
//
// The typed word only ever reaches the statement as the bound parameter kWordParameter;
// the filter line between the markers names the column as a quoted identifier and takes
// its operator from the fixed list. A word longer than the database takes is refused with
// a message before the search runs.
//
// A click on a column title orders the rows by that column, a second click on the same
// title the other way round; the title shows the direction.
class WordSearchDialog : public ui::Form {
    Q_OBJECT
public:
    // How a member of the family lays the dialog out.
    enum class SearchButtonPlace { ToolBar, SearchPanel };
    struct Design {
        QString name;
        int clientWidth = 540;
        int clientHeight = 438;
        int panelHeight = 54;
        QStringList operators;
        SearchButtonPlace searchButton = SearchButtonPlace::ToolBar;
        // Enter-to-search menu on the word only, or on the whole search panel.
        bool enterSearchesInWholePanel = false;
        bool toolkitGrid = true;  // a ui::DataGrid named DBGrid1, else a DataTableView
        QString gridName = QStringLiteral("DBGrid1");
    };

    ~WordSearchDialog() override;

    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // the search column
    QComboBox* ComboBox2 = nullptr;  // the operator
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;
    db::Query Query;

    // The search button: B_Localiza on the tool bar, or B_Pesquisa in the search panel.
    ui::SpeedButton* searchButton() const { return m_searchButton; }
    // The grid that shows Query.
    ui::DataTableView* grid() const { return m_grid; }
    CaseMode caseMode() const;

    // The right-hand side of the condition for `operador` and `valor` (see lookup::predicate).
    Predicate Predicado(const QString& operador, const QString& valor) const;

    // --- handlers (bound by name) ---
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    // F3 and Enter in the word run the search button's handler even while the button is
    // disabled for an empty word.
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Word_SearchChange(QObject* Sender);
    void DBGrid1TitleClick(ui::GridColumn& Column);

protected:
    WordSearchDialog(QWidget* owner, const Design& design);

    // Shows or hides the search panel and button and switches F3 (pgWordSearch / pgSingle).
    void setWordSearch(bool on);
    // Fills ComboBox1 with `names` and chooses item `chosen` (0-based; none when outside)
    // and operator `defaultOperator` - 1 (1-based; none when outside).
    void fillSearchLists(const QStringList& names, int chosen, int defaultOperator);
    // Declares one grid column per field of the open query, titled with its name (the
    // `untitled` field without a title), leaving out the `hidden` names (compared without
    // regard to case); the columns are kept when the fields are the same.
    void showFields(const QStringList& hidden = {}, const QString& untitled = {});
    // Query's statement with the filter of the search controls in place of the previous
    // one and the word bound; the query is closed by the change.
    void applySearchFilter();
    // After a search: one row picks it (clicks B_OK) and returns true; more rows make the
    // first row current.
    bool pickSingleRow();
    // `statement` ordered as the title clicks chose (unchanged when none was clicked), for
    // a dialog that builds its statement anew for each search.
    QString withChosenOrder(const QString& statement) const;
    // A new call: the statement's own order again, no title marked.
    void forgetChosenOrder();
    // Sets the statement's text, keeping the parameters' values, and opens the query.
    void reopenWith(const QString& statement);

    framework::ToolBarBand* m_band = nullptr;

private:
    void searchHandlerRun(QObject* sender);

    ui::SpeedButton* m_searchButton = nullptr;
    ui::DataTableView* m_grid = nullptr;
    QString m_sortField;  // empty: the statement's own order
    bool m_sortDescending = false;
};

}  // namespace zorva::lookup
