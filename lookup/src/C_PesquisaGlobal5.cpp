/*
 * A word-search lookup dialog built on WordSearchDialog. Open wraps the caller's statement with an
 * optional ordering and opens it. In word-search style it also fills the field and operator lists.
 * It then shows the dialog and returns one field of the chosen row. The search button applies the
 * search filter and reopens the query. Behaviour decides whether ROWID is hidden from the grid and
 * field list and whether a search that finds one row picks it at once. The query is closed
 * whenever Open returns.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include <core/ScopeGuard.h>
#include <db/StatementMarkers.h>
#include <ui/DataTableView.h>
#include <ui/HourglassCursor.h>
#include <ui/SpeedButton.h>

#include <QLineEdit>

namespace zorva::lookup {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;


namespace {

// Built once on first use and shared by every call.
const QString& rowIdName()
{
    static const QString name = QStringLiteral("ROWID");
    return name;
}

lookup::WordSearchDialog::Design design5()
{
    lookup::WordSearchDialog::Design design;
    design.name = QStringLiteral("F_PesquisaGlobal5");
    design.operators = lookup::searchOperators();
    return design;
}

}  // namespace

// The plain constructor uses the standard operator list and default Behaviour.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : TF_PesquisaGlobal5(owner, design5(), Behaviour{}) {}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, const Design& design, Behaviour behaviour)
    : WordSearchDialog(owner, design), m_behaviour(behaviour)
{
    // B_Localiza is assigned only when the design names its search button so; otherwise this
    // constructor leaves it untouched.
    if (searchButton()->objectName() == QLatin1String("B_Localiza"))
        B_Localiza = searchButton();
    wireHandlers();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::wireHandlers()
{
    using ui::Event;
    // The handler key is the button's object name plus "Click", so it fits whatever name the
    // design gave the search button.
    setHandler(searchButton()->objectName() + QStringLiteral("Click"),
               ui::NotifyEvent([this](QObject* s) { B_LocalizaClick(s); }));
    setHandler(QStringLiteral("DBGrid1DblClick"), ui::NotifyEvent([this](QObject* s) { DBGrid1DblClick(s); }));
    setHandler(QStringLiteral("DBGrid1TitleClick"),
               ui::ColumnEvent([this](ui::GridColumn& column) { DBGrid1TitleClick(column); }));
    setHandler(QStringLiteral("FormShow"), ui::NotifyEvent([this](QObject* s) { FormShow(s); }));
    bind(grid(), Event::OnDblClick, QStringLiteral("DBGrid1DblClick"));
    bind(grid(), Event::OnTitleClick, QStringLiteral("DBGrid1TitleClick"));
    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    // After every open, the grid columns are refreshed through QueryAfterOpen.
    Query.SetAfterOpen([this](db::DataSet& dataSet) { QueryAfterOpen(dataSet); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    // The statement text is replaced next, so the query is closed first; the guard closes it again
    // on any return.
    Query.Close();
    const core::ScopeGuard closeQuery([this] { Query.Close(); });
    // An ordering chosen by a title click in an earlier call does not carry over into this one.
    forgetChosenOrder();
    Query.SQL().SetLines(lookup::wrappedStatement(SQL, OrderField));
    Query.Open();
    // Kept for FormShow, which puts focus on the word box or on the grid depending on it.
    m_wordSearchCall = Style == pgWordSearch;
    setWordSearch(m_wordSearchCall);
    if (m_wordSearchCall) {
        QStringList names;
        for (int i = 0; i < Query.FieldCount(); ++i)
            names << Query.Fields(i).FieldName();
        // DefaultField counts ROWID; the chosen field stays chosen once ROWID is left out.
        const QString chosen =
            DefaultField >= 1 && DefaultField <= names.size() ? names.at(DefaultField - 1) : QString();
        if (m_behaviour.hideRowId)
            names.removeIf([](const QString& name) { return name.compare(rowIdName(), Qt::CaseInsensitive) == 0; });
        // With fields ROWID, NAME, CITY and DefaultField 2, chosen is NAME; after ROWID is removed
        // its index is 0. DefaultField 1 chooses ROWID, which is then removed, so indexOf gives
        // -1.
        fillSearchLists(names, chosen.isEmpty() ? -1 : static_cast<int>(names.indexOf(chosen)), DefaultOperator);
    }
    QVariant result;
    // ResultField is 1-based and counts every field of the query, ROWID included, whether or not
    // it is hidden.
    if (ShowModal() == ui::mrOK && Query.Active() && !Query.IsEmpty())
        result = Query.Fields(ResultField - 1).AsVariant();
    return result;
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    const ui::HourglassCursor hourglass;
    // The filter from the chosen field, operator and word is applied to the statement before it is
    // reopened.
    applySearchFilter();
    Query.Open();
    // Only for variants whose Behaviour asks for it.
    if (m_behaviour.pickSingleRow)
        pickSingleRow();
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*)
{
    B_OK->Click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridColumn& Column)
{
    WordSearchDialog::DBGrid1TitleClick(Column);
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet&)
{
    // The grid leaves out ROWID only when Behaviour hides it.
    showFields(m_behaviour.hideRowId ? QStringList{rowIdName()} : QStringList{});
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (m_wordSearchCall) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        grid()->setFocus();
    }
}

}  // namespace zorva::lookup
