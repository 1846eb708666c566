#include "lookup/WordSearchDialog.h"

#include "GridFields.h"

#include "lookup/WordLimit.h"

#include <data/U_Datamodule_Library.h>
#include <db/Field.h>
#include <db/StatementMarkers.h>
#include <framework/ToolBarBand.h>
#include <ui/Abort.h>
#include <ui/DataGrid.h>
#include <ui/DesignFont.h>
#include <ui/HourglassCursor.h>
#include <ui/MessageDlg.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace zorva::lookup {

using ui::Event;
using ui::NotifyEvent;

namespace {

// How db::toggledOrderByField ends a descending ordering.
constexpr QLatin1String kDescendingOrder("/* ORDER DESC */");

}  // namespace

WordSearchDialog::WordSearchDialog(QWidget* owner, const Design& design)
    : Form(owner, design.name), Query(data::DataBaseName())
{
    setCaption(QStringLiteral("Pesquisa "));
    setClientSize(design.clientWidth, design.clientHeight);
    setBorderStyle(BorderStyle::Single);
    setFont(ui::designFont());
    Query.SetName(QStringLiteral("Query"));

    m_band = new framework::ToolBarBand(*this);
    m_band->ToolBar1->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = m_band->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = m_band->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    for (ui::SpeedButton* button : {B_OK, B_Cancela})
        button->setShowHint(false);

    const int top = framework::ToolBarBand::kHeight;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, top, design.clientWidth, design.panelHeight);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(4, 4, 150, 21);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(158, 4, 90, 21);
    ComboBox2->addItems(design.operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(4, 29, 244, 21);
    Word_Search->setMaxLength(kMaxWordBytes);  // characters; the bytes are checked at the search
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setGeometry(256, 2, 90, 17);
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioMinuscula->setGeometry(256, 18, 90, 17);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioIdentico->setGeometry(256, 34, 90, 17);

    if (design.searchButton == SearchButtonPlace::ToolBar) {
        m_searchButton = m_band->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                           QStringLiteral("Localiza um registro"));
        m_searchButton->setEnabled(false);
    } else {
        m_searchButton = new ui::SpeedButton(Panel1, QStringLiteral("B_Pesquisa"));
        m_searchButton->setCaption(QStringLiteral("&Pesquisar"));
        m_searchButton->setGeometry(350, 14, 75, 25);
    }
    m_searchButton->setThemeGlyph(QStringLiteral("edit-find"), Qt::ToolButtonTextBesideIcon);
    m_searchButton->setShowHint(false);

    const int gridTop = top + design.panelHeight;
    if (design.toolkitGrid)
        m_grid = new ui::DataGrid(this, design.gridName);
    else
        m_grid = new ui::DataTableView(this, design.gridName);
    m_grid->setGeometry(0, gridTop, design.clientWidth, design.clientHeight - gridTop);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setDataSet(&Query);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), m_searchButton->caption(), QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->attachTo(this);
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    Localizar1 =
        PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    PopupMenu2->attachTo(design.enterSearchesInWholePanel ? Panel1 : static_cast<QWidget*>(Word_Search));

    setHandler(QStringLiteral("B_OKClick"), NotifyEvent([this](QObject* s) { B_OKClick(s); }));
    setHandler(QStringLiteral("B_CancelaClick"), NotifyEvent([this](QObject* s) { B_CancelaClick(s); }));
    setHandler(QStringLiteral("OK1Click"), NotifyEvent([this](QObject* s) { OK1Click(s); }));
    setHandler(QStringLiteral("Cancela1Click"), NotifyEvent([this](QObject* s) { Cancela1Click(s); }));
    setHandler(QStringLiteral("Pesquisar1Click"), NotifyEvent([this](QObject* s) { Pesquisar1Click(s); }));
    setHandler(QStringLiteral("Localizar1Click"), NotifyEvent([this](QObject* s) { Localizar1Click(s); }));
    setHandler(QStringLiteral("Word_SearchChange"), NotifyEvent([this](QObject* s) { Word_SearchChange(s); }));
    setHandler(
        QStringLiteral("Word_SearchKeyDown"),
        ui::KeyEvent([this](QObject* s, int& key, Qt::KeyboardModifiers shift) { Word_SearchKeyDown(s, key, shift); }));
    bind(B_OK, Event::OnClick, QStringLiteral("B_OKClick"));
    bind(B_Cancela, Event::OnClick, QStringLiteral("B_CancelaClick"));
    bind(OK1, Event::OnClick, QStringLiteral("OK1Click"));
    bind(Cancela1, Event::OnClick, QStringLiteral("Cancela1Click"));
    bind(Pesquisar1, Event::OnClick, QStringLiteral("Pesquisar1Click"));
    bind(Localizar1, Event::OnClick, QStringLiteral("Localizar1Click"));
    bind(Word_Search, Event::OnChange, QStringLiteral("Word_SearchChange"));
    bind(Word_Search, Event::OnKeyDown, QStringLiteral("Word_SearchKeyDown"));
    bind(m_searchButton, Event::OnClick, m_searchButton->objectName() + QStringLiteral("Click"));
    setHandler(QStringLiteral("DBGrid1TitleClick"),
               ui::ColumnEvent([this](ui::GridColumn& column) { DBGrid1TitleClick(column); }));
    bind(m_grid, Event::OnTitleClick, QStringLiteral("DBGrid1TitleClick"));
}

WordSearchDialog::~WordSearchDialog() = default;

CaseMode WordSearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return CaseMode::Exact;
    return CaseMode::Upper;
}

Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    return predicate(operador, valor);
}

void WordSearchDialog::B_OKClick(QObject*)
{
    setModalResult(ui::mrOK);
}

void WordSearchDialog::B_CancelaClick(QObject*)
{
    setModalResult(ui::mrCancel);
}

void WordSearchDialog::OK1Click(QObject*)
{
    B_OK->Click();
}

void WordSearchDialog::Cancela1Click(QObject*)
{
    B_Cancela->Click();
}

void WordSearchDialog::Pesquisar1Click(QObject* Sender)
{
    searchHandlerRun(Sender);
}

void WordSearchDialog::Localizar1Click(QObject* Sender)
{
    searchHandlerRun(Sender);
    if (isVisible() && modalResult() == ui::mrNone)
        m_grid->setFocus();
}

void WordSearchDialog::Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        searchHandlerRun(Sender);
}

void WordSearchDialog::Word_SearchChange(QObject*)
{
    if (m_searchButton->parentWidget() != Panel1)
        m_searchButton->setEnabled(!Word_Search->text().isEmpty());
}

void WordSearchDialog::searchHandlerRun(QObject*)
{
    // As a click made in code, which runs the handler of a disabled button too; a failure
    // is reported on its own.
    fire(m_searchButton, Event::OnClick);
}

void WordSearchDialog::setWordSearch(bool on)
{
    Panel1->setVisible(on);
    m_searchButton->setVisible(on);
    Pesquisar1->setEnabled(on);
}

void WordSearchDialog::fillSearchLists(const QStringList& names, int chosen, int defaultOperator)
{
    ComboBox1->clear();
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(chosen >= 0 && chosen < names.size() ? chosen : -1);
    ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1
                                                                                             : -1);
}

void WordSearchDialog::showFields(const QStringList& hidden, const QString& untitled)
{
    showQueryFields(*m_grid, Query, hidden, untitled);
}

void WordSearchDialog::DBGrid1TitleClick(ui::GridColumn& Column)
{
    const ui::HourglassCursor hourglass;
    const QString ordered = db::toggledOrderByField(Query.SQL().Text(), Column.fieldName);
    m_sortField = Column.fieldName;
    m_sortDescending = ordered.endsWith(kDescendingOrder);
    reopenWith(ordered);
}

QString WordSearchDialog::withChosenOrder(const QString& statement) const
{
    if (m_sortField.isEmpty())
        return statement;
    // Toggling gives ascending first, unless the statement was ordered so already.
    QString ordered = db::toggledOrderByField(statement, m_sortField);
    if (ordered.endsWith(kDescendingOrder) != m_sortDescending)
        ordered = db::toggledOrderByField(ordered, m_sortField);
    return ordered;
}

void WordSearchDialog::forgetChosenOrder()
{
    m_sortField.clear();
    m_sortDescending = false;
    m_grid->showSortIndicator(QString(), false);
}

void WordSearchDialog::reopenWith(const QString& statement)
{
    const db::ParamList values = Query.Params();
    Query.SQL().SetText(statement);
    Query.Params().AssignValues(values);
    Query.Open();
    m_grid->showSortIndicator(m_sortField, m_sortDescending);
}

void WordSearchDialog::applySearchFilter()
{
    const SearchFilter filter =
        searchFilter(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), caseMode());
    if (!wordFitsDatabase(filter.value)) {
        ui::MessageDlg(wordTooLongMessage(), ui::DialogType::Information, ui::mbOK);
        Word_Search->setFocus();
        ui::SilentAbort();
    }
    Query.SQL().SetLines(withFilter(Query.SQL().Lines(), filter.line));
    Query.ParamByName(kWordParameter).SetAsString(filter.value);
}

bool WordSearchDialog::pickSingleRow()
{
    if (Query.IsEmpty())
        return false;
    Query.First();
    if (Query.MoveBy(1) == 0) {
        B_OK->Click();
        return true;
    }
    Query.First();
    return false;
}

}  // namespace zorva::lookup
