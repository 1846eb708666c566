/*
 * A report lookup dialog that can return several rows. Open reads parametrosPesquisa, rebuilds the
 * dialog around the caller's statement and shows it. It returns the values of the picked or
 * checked rows, or nothing on cancel or failure. The parameters return to their defaults after
 * every call. Each search starts again from the caller's statement and adds the word filter, an
 * optional active or inactive condition and any ordering chosen by a title click. In multiple mode
 * the first field, SEL, holds each row's 0/1 mark, which the dialog toggles by clicks on column 0,
 * Space, the three selection buttons or a double click.
 */
#include "lookup/C_PesquisaGlobal5Report.h"

#include "RowColourDelegate.h"

#include <db/DataSet.h>
#include <db/Field.h>
#include <framework/ToolBarBand.h>
#include <ui/Application.h>
#include <ui/DataTableView.h>
#include <ui/HourglassCursor.h>
#include <ui/MessageDlg.h>
#include <ui/SpeedButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>

namespace zorva::lookup {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;


namespace {

// Name the first field must have in multiple-selection mode, compared without case.
const QString& selectionName()
{
    static const QString name = QStringLiteral("SEL");
    return name;
}

lookup::WordSearchDialog::Design designReport()
{
    lookup::WordSearchDialog::Design design;
    design.name = QStringLiteral("F_PesquisaGlobal5Report");
    design.clientWidth = 526;
    design.clientHeight = 380 - 25;  // the selection buttons' band takes the bottom 25 px
    design.panelHeight = 57;
    design.operators = lookup::searchOperators();
    // The design describes the grid itself and gives it the name the handlers below bind to.
    design.toolkitGrid = false;
    design.gridName = QStringLiteral("cxGrid1DBTableView1");
    return design;
}

// Any value that does not convert to an int, a null QVariant included, yields the fallback: "5"
// gives 5, "abc" gives fallback.
int asInt(const QVariant& value, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner) : WordSearchDialog(owner, designReport())
{
    using ui::Event;
    using ui::NotifyEvent;
    // The full size, 25 px taller than the design's 355, leaves room for the selection band.
    setClientSize(526, 380);
    B_Localiza = searchButton();
    Query.SetCachedUpdates(true);  // check marks stay in the dialog's copy of the rows

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    // The active and inactive check boxes sit at the right of the search panel.
    pnlAtivo->setGeometry(350, 4, 80, 40);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setGeometry(0, 0, 80, 17);
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setGeometry(0, 20, 80, 17);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    // The selection buttons' band runs along the bottom 25 px, under the grid.
    pnlMultiplasSelecao->setGeometry(0, 355, 526, 25);
    int left = 2;
    for (auto [button, name, hint, glyph] :
         {std::tuple{&b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos", "edit-select-all"},
          std::tuple{&b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", "edit-select-none"},
          std::tuple{&b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção", "edit-select-invert"}}) {
        *button = new ui::SpeedButton(pnlMultiplasSelecao, QString::fromUtf8(name));
        (*button)->setHint(QString::fromUtf8(hint));
        (*button)->setCaption(QString::fromUtf8(hint));
        (*button)->setThemeGlyph(QString::fromLatin1(glyph));
        (*button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
        (*button)->setGeometry(left, 0, 28, 27);
        // Buttons are 28 px wide with a 2 px gap: left edges 2, 32 and 62.
        left += 30;
    }

    // The delegate receives each row's status text; with no status field, or one the query lacks,
    // it gets no value.
    grid()->setItemDelegate(new lookup::RowColourDelegate(
        [this](int row) -> std::optional<QString> {
            // m_statusField is empty until Open finds a status field, so rows are not coloured
            // before then.
            const db::Field* status = m_statusField.isEmpty() ? nullptr : Query.FindField(m_statusField);
            if (!status)
                return std::nullopt;
            return Query.ValueAt(row, status->Index()).toString();
        },
        grid()));
    // A row is picked as a whole: the mark and the values beside it.
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In multiple mode a click on the mark column toggles that row; the toggle is handed to
    // Application::Dispatch instead of running inside the clicked signal.
    connect(grid(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (m_multiple && index.column() == 0)
            ui::Application::instance().Dispatch(this, [this, index] { toggleRow(index.row()); });
    });

    setHandler(QStringLiteral("FormCreate"), NotifyEvent([this](QObject* s) { FormCreate(s); }));
    setHandler(QStringLiteral("FormShow"), NotifyEvent([this](QObject* s) { FormShow(s); }));
    setHandler(QStringLiteral("B_LocalizaClick"), NotifyEvent([this](QObject* s) { B_LocalizaClick(s); }));
    setHandler(QStringLiteral("chkAtivosClick"), NotifyEvent([this](QObject* s) { chkAtivosClick(s); }));
    setHandler(QStringLiteral("chkInativosClick"), NotifyEvent([this](QObject* s) { chkInativosClick(s); }));
    setHandler(QStringLiteral("cxGrid1DBTableView1DblClick"),
               NotifyEvent([this](QObject* s) { cxGrid1DBTableView1DblClick(s); }));
    setHandler(QStringLiteral("b_SelecionarTodosClick"),
               NotifyEvent([this](QObject* s) { b_SelecionarTodosClick(s); }));
    setHandler(QStringLiteral("b_DesmarcarTodosClick"), NotifyEvent([this](QObject* s) { b_DesmarcarTodosClick(s); }));
    setHandler(QStringLiteral("b_InverterSelecaoClick"),
               NotifyEvent([this](QObject* s) { b_InverterSelecaoClick(s); }));
    bind(this, Event::OnCreate, QStringLiteral("FormCreate"));
    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    bind(chkAtivos, Event::OnClick, QStringLiteral("chkAtivosClick"));
    bind(chkInativos, Event::OnClick, QStringLiteral("chkInativosClick"));
    bind(grid(), Event::OnDblClick, QStringLiteral("cxGrid1DBTableView1DblClick"));
    // The key arrives by reference so the handler can clear it after using it.
    setHandler(QStringLiteral("cxGrid1DBTableView1KeyDown"),
               ui::KeyEvent([this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
                   cxGrid1DBTableView1KeyDown(s, key, shift);
               }));
    bind(grid(), Event::OnKeyDown, QStringLiteral("cxGrid1DBTableView1KeyDown"));
    bind(b_SelecionarTodos, Event::OnClick, QStringLiteral("b_SelecionarTodosClick"));
    bind(b_DesmarcarTodos, Event::OnClick, QStringLiteral("b_DesmarcarTodosClick"));
    bind(b_InverterSelecao, Event::OnClick, QStringLiteral("b_InverterSelecaoClick"));
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::setDefaults()
{
    // Clears every search parameter, so each Open must be preceded by filling parametrosPesquisa
    // again.
    parametrosPesquisa = TParametrosPesquisa{};
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    // A copy taken now serves every search during this call, since parametrosPesquisa is reset
    // before Open returns.
    m_call = parametrosPesquisa;
    m_multiple = m_call.utilizaMultiplasSelecao;
    // Cleared before the query changes, so the colour delegate cannot look up a field from the
    // previous call.
    m_statusField.clear();
    forgetChosenOrder();
    try {
        pnlMultiplasSelecao->setVisible(m_multiple);
        Query.Close();
        Query.SQL().SetLines(lookup::wrappedReportStatement(m_call.Sql));
        Query.Open();
        // Throws when a status field was named but the query lacks it; the catch below then ends
        // the call.
        m_statusField = findStatusField(m_call.nomeCampoAtivo);
        pnlAtivo->setVisible(!m_statusField.isEmpty());
        // Multiple mode requires SEL as the first field, compared without case; an empty query
        // fails the same way.
        if (m_multiple &&
            (Query.FieldCount() == 0 || Query.Fields(0).FieldName().compare(selectionName(), Qt::CaseInsensitive) != 0))
            throw std::runtime_error("A consulta de seleção múltipla deve ter o campo SEL como primeiro campo.");

        QStringList names;
        // The field list leaves out SEL in multiple mode and the status field in any mode.
        for (int i = m_multiple ? 1 : 0; i < Query.FieldCount(); ++i)
            if (Query.Fields(i).FieldName() != m_statusField)
                names << Query.Fields(i).FieldName();
        showFields(m_statusField.isEmpty() ? QStringList{} : QStringList{m_statusField},
                   m_multiple ? Query.Fields(0).FieldName() : QString());
        // An empty name means no check column in single mode.
        grid()->setCheckField(m_multiple ? Query.Fields(0).FieldName() : QString());
        setWordSearch(true);
        // Both indexes exclude SEL. Defaults are the second listed field (index 1) and operator 3;
        // DefaultField "4" selects names.at(3).
        fillSearchLists(names, asInt(m_call.DefaultField, 2) - 1, asInt(m_call.DefaultOperator, 3));

        // A cancelled dialog leaves result empty, which differs from an OK with no rows checked,
        // giving an empty list.
        if (ShowModal() == ui::mrOK)
            result = checkedValues(asInt(m_call.ResultField, 1));
    } catch (const std::exception& failure) {
        result.reset();
        setDefaults();
        Query.Close();
        ui::Application::instance().HandleException(this, failure);
        return result;
    }
    setDefaults();
    Query.Close();
    return result;
}

QStringList TF_PesquisaGlobal5Report::checkedValues(int resultField) const
{
    // The cursor is moved to read the rows, which needs a non-const query.
    auto& query = const_cast<db::Query&>(Query);
    if (!query.Active())
        return {};
    // In single mode ResultField is 1-based: ResultField 1 reads Fields(0) of the current row.
    if (!m_multiple)
        return {query.Fields(resultField - 1).AsString()};
    query.First();
    // In multiple mode the field index is shifted by SEL at index 0, so ResultField 1 reads
    // Fields(1). A lone row is returned whatever its mark.
    if (query.RecordCount() == 1)
        return {query.Fields(resultField).AsString()};
    QStringList values;
    // Only rows whose mark is 1 are collected, and the cursor is left past the last row.
    for (query.First(); !query.Eof(); query.Next())
        if (query.Fields(0).AsInteger() == 1)
            values << query.Fields(resultField).AsString();
    return values;
}

QString TF_PesquisaGlobal5Report::findStatusField(const QString& named) const
{
    // A blank name falls back to ATIVO. A missing ATIVO just means no status filtering, but a
    // named field that is missing is an error. For example, "SITUACAO" absent throws, and blank
    // with no ATIVO returns empty.
    const QString wanted = named.trimmed().isEmpty() ? QStringLiteral("ATIVO") : named.trimmed();
    if (const db::Field* field = Query.FindField(wanted))
        return field->FieldName();
    if (!named.trimmed().isEmpty())
        throw std::runtime_error("A consulta não tem o campo de situação \"" + named.toStdString() + "\".");
    return {};
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*)
{
    setDefaults();
}

void TF_PesquisaGlobal5Report::FormShow(QObject*)
{
    // Focus goes to the word box with its text selected, so typing replaces the previous word.
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Back to "Ativos" alone without a moment with neither box checked; one search follows.
    const QSignalBlocker blockActive(chkAtivos);
    const QSignalBlocker blockInactive(chkInativos);
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // The dialog is just being shown: a single row does not close it yet.
    search(false);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    // An explicit search may pick a lone row at once, unlike the one run when the dialog is shown.
    search(true);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*)
{
    search(true);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*)
{
    search(true);
}

void TF_PesquisaGlobal5Report::search(bool pickSingleRow)
{
    const bool statusShown = !m_statusField.isEmpty();
    // With neither situation accepted the search stops before touching the query, leaving the rows
    // already shown.
    if (statusShown && lookup::statusChoiceMissing(chkAtivos->isChecked(), chkInativos->isChecked())) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::DialogType::Information, ui::mbOK);
        return;
    }
    const ui::HourglassCursor hourglass;
    // From the caller's statement every time: filters never pile up, and check marks go.
    Query.SQL().SetLines(lookup::wrappedReportStatement(m_call.Sql));
    applySearchFilter();
    if (statusShown) {
        QStringList lines = Query.SQL().Lines();
        // The status condition is appended as an extra line after the search filter.
        lines << lookup::statusCondition(m_statusField, chkAtivos->isChecked(), chkInativos->isChecked());
        Query.SQL().SetLines(lines);
    }
    // The ordering chosen by a title click stays over the searches.
    reopenWith(withChosenOrder(Query.SQL().Text()));
    // A search that finds one row picks it through the base class.
    if (pickSingleRow)
        WordSearchDialog::pickSingleRow();
    else if (!Query.IsEmpty())
        Query.First();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*)
{
    // An empty or closed query makes a double click do nothing, not even close the dialog.
    if (!Query.Active() || Query.IsEmpty())
        return;
    if (m_multiple) {
        // In multiple mode the double-clicked row is marked before OK, so checkedValues includes
        // it.
        Query.Edit();
        Query.Fields(0).SetAsInteger(1);
        Query.Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    // Only a plain Space in multiple mode toggles a row; any other key passes through.
    if (!m_multiple || Key != Qt::Key_Space || Shift != Qt::NoModifier)
        return;
    const int row = grid()->currentIndex().row();
    if (Query.Active() && row >= 0)
        toggleRow(row);
    // Zeroing the key keeps the grid from acting on the Space itself.
    Key = 0;
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    mark(Mark::All);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    mark(Mark::None);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    mark(Mark::Invert);
}

void TF_PesquisaGlobal5Report::mark(Mark how)
{
    if (!Query.Active() || Query.IsEmpty())
        return;
    // The bookmark puts the cursor back on the row that was current before every row was walked.
    const db::Bookmark current = Query.GetBookmark();
    for (Query.First(); !Query.Eof(); Query.Next()) {
        db::Field& selection = Query.Fields(0);
        const qint64 now = selection.AsInteger();
        Query.Edit();
        // Invert turns 0 into 1 and any other mark into 0; a mark of 2 becomes 0.
        selection.SetAsInteger(how == Mark::All ? 1 : how == Mark::None ? 0 : now == 0 ? 1 : 0);
        Query.Post();
    }
    Query.GotoBookmark(current);
}

void TF_PesquisaGlobal5Report::toggleRow(int row)
{
    // Grid rows count from 0 and record numbers from 1, so grid row 0 is record 1.
    Query.SetRecNo(row + 1);
    db::Field& selection = Query.Fields(0);
    const qint64 now = selection.AsInteger();
    Query.Edit();
    // A mark of 1 becomes 0 and any other value becomes 1.
    selection.SetAsInteger(now == 1 ? 0 : 1);
    Query.Post();
}

}  // namespace zorva::lookup
