/*
 * A modal lookup dialog over one query. The grid shows the query's rows, and an optional word
 * panel sets the WordSearch parameter from the typed word and the chosen match mode. Title clicks
 * toggle the statement's ordering. Open shows the dialog. On OK with an active, non-empty query it
 * returns one field of the current row and keeps every field of that row for GetResults. FormShow
 * reopens the query each time the dialog appears, and the search button sets the parameter before
 * reopening. Every popup item and the double click only forward to the OK, Cancel or search button
 * clicks.
 */
#include "lookup/C_PesquisaGlobal.h"

#include "GridFields.h"
#include "lookup/SearchFilter.h"
#include "lookup/WordLimit.h"

#include <core/ScopeGuard.h>
#include <data/U_Datamodule_Library.h>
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
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zorva::lookup {

// Starts null; nothing in this file assigns it.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;


TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : Form(owner, QStringLiteral("F_PesquisaGlobal")), Query(data::DataBaseName())
{
    using ui::Event;
    using ui::NotifyEvent;
    setCaption(QStringLiteral("Pesquisa "));
    setClientSize(426, 336);
    setBorderStyle(BorderStyle::Single);
    setPosition(Position::ScreenCenter);
    setFont(ui::designFont());
    Query.SetName(QStringLiteral("Query"));

    // The band supplies the OK and Cancel buttons; the panel and grid below are placed under its
    // height.
    auto* band = new framework::ToolBarBand(*this);
    band->ToolBar1->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = band->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = band->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});

    // Every widget under the toolbar is offset by its height, so the grid gets the rest of the 336
    // px client height: 336 - top - 54.
    const int top = framework::ToolBarBand::kHeight;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, top, 426, 54);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(4, 4, 100, 13);
    // One entry per match-mode radio button: where its pointer is stored, its object name, caption
    // and left edge.
    const struct {
        QRadioButton** radio;
        const char* name;
        const char* caption;
        const char* hint;
        int left;
    } radios[] = {
        {&RadioConteudo, "RadioConteudo", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa", 104},
        {&RadioIniciado, "RadioIniciado", "Iniciado por", "Considera o início do campo para executar a pesquisa", 184},
        {&RadioFinalizado, "RadioFinalizado", "Finalizado por", "Considera o final do campo para executar a pesquisa",
         274},
    };
    for (const auto& r : radios) {
        *r.radio = new QRadioButton(QString::fromUtf8(r.caption), Panel1);
        (*r.radio)->setObjectName(QString::fromUtf8(r.name));
        (*r.radio)->setGeometry(r.left, 2, 90, 17);
    }
    // Content matching is the default; setPattern also falls back to "Contendo" when neither other
    // button is checked.
    RadioConteudo->setChecked(true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(4, 26, 330, 21);
    Word_Search->setMaxLength(lookup::kMaxWordBytes);  // characters; the bytes are checked at the search
    B_Pesquisa = new ui::SpeedButton(Panel1, QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setGeometry(340, 24, 80, 25);
    B_Pesquisa->setThemeGlyph(QStringLiteral("edit-find"), Qt::ToolButtonTextBesideIcon);

    DBGrid1 = new ui::DataGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(0, top + 54, 426, 336 - top - 54);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSet(&Query);
    // Each time the query opens, the grid's columns are matched to its fields; showQueryFields
    // leaves them as they are when nothing changed.
    Query.SetAfterOpen([this](db::DataSet& data) { lookup::showQueryFields(*DBGrid1, data); });

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 =
        PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    // Return and Escape on the grid's menu act as OK and Cancel.
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->attachTo(DBGrid1);
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    // Return inside the word panel searches and then moves focus to the grid, where the next
    // Return confirms through OK1.
    Pesquisar2 =
        PopupMenu2->addItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    PopupMenu2->attachTo(Panel1);

    // Handler names paired with member functions; each is registered under its name and bound to a
    // widget event below.
    const std::pair<const char*, void (TF_PesquisaGlobal::*)(QObject*)> notify[] = {
        {"FormShow", &TF_PesquisaGlobal::FormShow},
        {"B_OKClick", &TF_PesquisaGlobal::B_OKClick},
        {"B_CancelaClick", &TF_PesquisaGlobal::B_CancelaClick},
        {"B_PesquisaClick", &TF_PesquisaGlobal::B_PesquisaClick},
        {"Pesquisar1Click", &TF_PesquisaGlobal::Pesquisar1Click},
        {"Pesquisar2Click", &TF_PesquisaGlobal::Pesquisar2Click},
        {"OK1Click", &TF_PesquisaGlobal::OK1Click},
        {"Cancela1Click", &TF_PesquisaGlobal::Cancela1Click},
        {"DBGrid1DblClick", &TF_PesquisaGlobal::DBGrid1DblClick},
    };
    for (const auto& entry : notify) {
        const auto method = entry.second;  // clang 14 cannot capture a structured binding
        // The pointer-to-member is copied into the lambda, so every registered handler calls its
        // own method on this form.
        setHandler(QString::fromUtf8(entry.first), NotifyEvent([this, method](QObject* s) { (this->*method)(s); }));
    }
    // Title clicks carry the clicked column, so they need a ColumnEvent instead of a NotifyEvent.
    setHandler(QStringLiteral("DBGrid1TitleClick"),
               ui::ColumnEvent([this](ui::GridColumn& column) { DBGrid1TitleClick(column); }));
    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    bind(B_OK, Event::OnClick, QStringLiteral("B_OKClick"));
    bind(B_Cancela, Event::OnClick, QStringLiteral("B_CancelaClick"));
    bind(B_Pesquisa, Event::OnClick, QStringLiteral("B_PesquisaClick"));
    bind(Pesquisar1, Event::OnClick, QStringLiteral("Pesquisar1Click"));
    bind(Pesquisar2, Event::OnClick, QStringLiteral("Pesquisar2Click"));
    bind(OK1, Event::OnClick, QStringLiteral("OK1Click"));
    bind(Cancela1, Event::OnClick, QStringLiteral("Cancela1Click"));
    bind(DBGrid1, Event::OnDblClick, QStringLiteral("DBGrid1DblClick"));
    bind(DBGrid1, Event::OnTitleClick, QStringLiteral("DBGrid1TitleClick"));
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QVariant TF_PesquisaGlobal::Open()
{
    // The query is closed on every way out of Open, including an exception raised while the dialog
    // is shown.
    const core::ScopeGuard closeQuery([this] { Query.Close(); });
    QVariant result;
    if (ShowModal() == ui::mrOK && Query.Active() && !Query.IsEmpty()) {
        // ResultField is 1-based: ResultField 2 reads Fields(1). Results is only replaced on a
        // successful pick, so a cancelled Open keeps the row from the previous pick.
        result = Query.Fields(ResultField - 1).AsVariant();
        Results.clear();
        for (int i = 0; i < Query.FieldCount(); ++i)
            Results << Query.Fields(i).AsVariant();
    }
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Also 1-based: with three fields, index 3 returns Results.at(2), while 0 or 4 give a null
    // QVariant.
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // The F3 search item and the whole word panel exist only in word-search mode.
    Pesquisar1->setEnabled(WordSearch);
    // The word is cleared on every show, so the first reopen uses the pattern built from an empty
    // word.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The parameter must be set before reopen, or the query would open with the value left
        // from an earlier search.
        setPattern();
    }
    reopen();
}

void TF_PesquisaGlobal::setPattern()
{
    // These mode names are the ones lookup::predicate receives; the checked radio button picks one
    // of them.
    const QString operatorName = RadioIniciado->isChecked()     ? QStringLiteral("Iniciado")
                                 : RadioFinalizado->isChecked() ? QStringLiteral("Finalizado")
                                                                : QStringLiteral("Contendo");
    const lookup::Predicate p =
        lookup::predicate(operatorName, lookup::casedWord(Word_Search->text(), lookup::CaseMode::Upper));
    // The line edit's maxLength counts characters, so a word within it can still exceed the
    // database's byte limit checked here.
    if (!lookup::wordFitsDatabase(p.value)) {
        ui::MessageDlg(lookup::wordTooLongMessage(), ui::DialogType::Information, ui::mbOK);
        ui::SilentAbort();
    }
    Query.ParamByName(QStringLiteral("WordSearch")).SetAsString(p.value);
}

void TF_PesquisaGlobal::reopen()
{
    // Close before Open so a changed parameter or statement text takes effect.
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_OKClick(QObject*)
{
    setModalResult(ui::mrOK);
}

void TF_PesquisaGlobal::B_CancelaClick(QObject*)
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    setPattern();
    reopen();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*)
{
    // Menu items click the buttons, so each action has a single handler.
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::OK1Click(QObject*)
{
    B_OK->Click();
}

void TF_PesquisaGlobal::Cancela1Click(QObject*)
{
    B_Cancela->Click();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*)
{
    // A double click on a row accepts it exactly as OK does.
    B_OK->Click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn& Column)
{
    const ui::HourglassCursor hourglass;
    // The text and parameter values are saved first so that either the new or the old statement
    // can be restated with the same values.
    const QString before = Query.SQL().Text();
    const db::ParamList values = Query.Params();
    const auto restate = [&](const QString& text) {
        Query.SQL().SetText(text);
        Query.Params().AssignValues(values);
        reopen();
    };
    try {
        // The ordering on the clicked field is toggled in the statement text; text ending in the
        // descending marker makes the grid show a descending indicator.
        const QString ordered = db::toggledOrderByField(before, Column.fieldName);
        restate(ordered);
        DBGrid1->showSortIndicator(Column.fieldName, ordered.endsWith(QLatin1String("/* ORDER DESC */")));
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::DialogType::Error, ui::mbOK);
        restate(before);
    }
}

}  // namespace zorva::lookup
