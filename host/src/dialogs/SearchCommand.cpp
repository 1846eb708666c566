// search --dialog 1|2|5|report --sql STATEMENT ...: one of the module's search dialogs
// driven as a user would drive it, printing what it shows and what it returns.

#include "DialogCommand.h"
#include "Workbench.h"

#include <db/Field.h>
#include <lookup/C_PesquisaGlobal.h>
#include <lookup/C_PesquisaGlobal2.h>
#include <lookup/C_PesquisaGlobal5.h>
#include <lookup/C_PesquisaGlobal5Report.h>
#include <ui/DataTableView.h>
#include <ui/SpeedButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <map>
#include <optional>
#include <stdexcept>

namespace zorva::host {

namespace {

using namespace zorva::lookup;
using zorva::ui::Form;

// An option with an empty value name is a flag, and --title is the only repeatable one. take
// relies on exactly these two properties to sort each given option into m_flags, m_titles or
// m_values.
std::vector<zorva::cli::Option> searchOptions()
{
    return {
        {{"dialog"}, "D", "1, 2, 5 or report"},
        {{"sql"}, "STATEMENT", "the caller's statement (dialog 1: with :WordSearch for searching)"},
        {{"column"}, "NAME", "the search column (dialogs 2, 5, report)"},
        {{"operator"},
         "OP",
         "Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>\n"
         "(dialog 1: Contendo, Iniciado or Finalizado)"},
        {{"case"}, "C", "upper (default), lower or exact (dialog 1: upper only)"},
        {{"word"}, "W", "the word to type and search for"},
        {{"title"}, "FIELD", "a column title to click; may be repeated", true},
        {{"multi"}, "", "report: multiple selection (the statement's first field is SEL)"},
        {{"status"}, "S", "report: ativos, inativos, both or none (status boxes)"},
        {{"select-all"}, "", "report: select every row"},
        {{"select-none"}, "", "report: select no row"},
        {{"invert"}, "", "report: invert the selection"},
        {{"ok"}, "", "confirm the dialog"},
        {{"cancel"}, "", "cancel the dialog"},
    };
}

class SearchCommand : public DialogCommand {
public:
    SearchCommand()
        : DialogCommand({"search",
                         "search --dialog 1|2|5|report --sql STATEMENT [--column NAME] [--operator OP]\n"
                         "         [--case upper|lower|exact] [--word W] [--title FIELD]... [--multi]\n"
                         "         [--status ativos|inativos|both|none] [--select-all|--select-none|--invert] "
                         "--ok|--cancel",
                         "Opens a search dialog over STATEMENT (TF_PesquisaGlobal for 1, TF_PesquisaGlobal2,\n"
                         "TF_PesquisaGlobal5, the multi-select TF_PesquisaGlobal5Report), chooses the column,\n"
                         "operator and case mode, types W and searches (when --word is given), clicks the\n"
                         "FIELD titles in order, sets the status boxes and the check marks, then confirms or\n"
                         "cancels. A search that leaves one row closes dialogs 5 and report by itself.\n"
                         "Prints \"MESSAGE: \" for each message shown, \"ROWS: n\" (rows shown when\n"
                         "confirming), \"FIRST: \" (the first row's shown cells, tab-separated) and the result:\n"
                         "\"RESULT: \" with the value of the first field (report: one line per value;\n"
                         "none for an empty list), \"RESULT: NULL\" when there is none.\n",
                         searchOptions()})
    {}

    // Every given option is stored under its spelling, such as "--dialog", and the stored values
    // are then validated. --dialog, --sql and exactly one of --ok/--cancel are required, and the
    // other options are limited to the dialogs that offer them.
    void take(const zorva::cli::Arguments& arguments) override
    {
        if (!arguments.positionals().empty())
            throw zorva::cli::UsageError("search: unexpected argument " + arguments.positionals().front());
        for (const zorva::cli::Option& option : definition().options) {
            if (!arguments.isSet(option))
                continue;
            if (option.valueName.empty())
                m_flags[option.spelling()] = true;
            else if (option.repeatable)
                for (const std::string& field : arguments.values(option))
                    m_titles << QString::fromStdString(field);
            else
                m_values[option.spelling()] = QString::fromStdString(*arguments.value(option));
        }
        // A missing --dialog reads as an empty string, which is not in the list, so --dialog is
        // required in practice.
        if (!QStringList{"1", "2", "5", "report"}.contains(value("--dialog")))
            throw zorva::cli::UsageError("search: --dialog must be 1, 2, 5 or report");
        if (value("--sql").trimmed().isEmpty())
            throw zorva::cli::UsageError("search: give the statement with --sql");
        // operator[] inserts false for flags never given. The two flags being equal means both
        // were given or neither was, and both cases are refused.
        if (m_flags["--ok"] == m_flags["--cancel"])
            throw zorva::cli::UsageError("search: give one of --ok and --cancel");
        if (!value("--case").isEmpty() && !QStringList{"upper", "lower", "exact"}.contains(value("--case")))
            throw zorva::cli::UsageError("search: --case must be upper, lower or exact");
        if (!value("--status").isEmpty() &&
            !QStringList{"ativos", "inativos", "both", "none"}.contains(value("--status")))
            throw zorva::cli::UsageError("search: --status must be ativos, inativos, both or none");
        if (!value("--operator").isEmpty() && !zorva::lookup::searchOperators().contains(value("--operator")))
            throw zorva::cli::UsageError("search: unknown operator " + value("--operator").toStdString());
        const bool report = value("--dialog") == QLatin1String("report");
        // These options belong only to the report dialog. --status is tested by presence, so even
        // an empty value counts as given.
        if (!report && (m_flags["--multi"] || m_flags["--select-all"] || m_flags["--select-none"] ||
                        m_flags["--invert"] || m_values.count("--status")))
            throw zorva::cli::UsageError("search: --multi, --status and the selection buttons are for --dialog report");
        // Dialog 1 has no column list or case choice, and it offers only three operators, so other
        // values are refused here rather than failing later in the window.
        if (value("--dialog") == QLatin1String("1")) {
            if (m_values.count("--column"))
                throw zorva::cli::UsageError("search: dialog 1 has no column list");
            if (!value("--case").isEmpty() && value("--case") != QLatin1String("upper"))
                throw zorva::cli::UsageError("search: dialog 1 always searches in upper case");
            if (!value("--operator").isEmpty() &&
                !QStringList{"Contendo", "Iniciado", "Finalizado"}.contains(value("--operator")))
                throw zorva::cli::UsageError("search: dialog 1 offers Contendo, Iniciado and Finalizado");
        }
    }

    int run(Workbench& bench) override
    {
        // Kept for the print helpers, which run from window hooks and handler code that have no
        // access to bench.
        m_bench = &bench;
        const QString dialog = value("--dialog");
        bool shown = false;
        // "1" maps to F_PesquisaGlobal, "2" and "5" to F_PesquisaGlobal2 and F_PesquisaGlobal5,
        // and "report" to F_PesquisaGlobal5Report.
        const QString name =
            dialog == QLatin1String("report")
                ? QStringLiteral("F_PesquisaGlobal5Report")
                : QStringLiteral("F_PesquisaGlobal") + (dialog == QLatin1String("1") ? QString() : dialog);
        // Once the dialog's own show handler has run (it may search or clear the word).
        const auto act = [this, &shown](Form& form) {
            // Records that the dialog appeared, so a run where it never shows exits with 1.
            shown = true;
            drive(form);
            // Rows are printed only when driving the dialog raised no failure.
            if (m_failure.isEmpty())
                printRows(form);
        };
        // In batch mode the answer follows --ok or --cancel. On a screen, the zero-delay timer
        // runs act after the current event, and the user closes the dialog.
        if (bench.batch())
            bench.answerInBatch(name, [this, act](Form& form) {
                act(form);
                return m_flags["--ok"] ? zorva::ui::mrOK : zorva::ui::mrCancel;
            });
        else
            bench.whenShown(name, [act](Form& form) { QTimer::singleShot(0, &form, [act, &form] { act(form); }); });
        bench.printMessages();

        // Each branch prints the dialog's return value as RESULT lines once the dialog has closed.
        bench.runInWindowHandler([&] {
            if (dialog == QLatin1String("report"))
                printResult(openReport());
            else if (dialog == QLatin1String("1"))
                printResult(openOldest());
            else if (dialog == QLatin1String("2"))
                printResult(F_PesquisaGlobal2->Open(value("--sql"), 1, 1, 3, pgWordSearch));
            else
                printResult(F_PesquisaGlobal5->Open(value("--sql"), 1, 1, 3, pgWordSearch));
        });
        // A failure found while driving is reported only after the handler returns. It becomes a
        // usage error, such as a column the grid does not have.
        if (!m_failure.isEmpty())
            throw zorva::cli::UsageError("search: " + m_failure.toStdString());
        // Exits with 1 when the named dialog never appeared.
        return shown ? 0 : 1;
    }

private:
    // A missing option and an empty value both read as an empty string. Checks that must tell them
    // apart use m_values.count instead.
    QString value(const char* option) const
    {
        const auto it = m_values.find(option);
        return it == m_values.end() ? QString() : it->second;
    }

    // The WordSearch parameter is looked up by name in the statement's parameters, so the caller's
    // statement must use :WordSearch for searching to work. Field 1 is taken as the result.
    QVariant openOldest()
    {
        F_PesquisaGlobal->Query.SQL().SetText(value("--sql"));
        F_PesquisaGlobal->ResultField = 1;
        F_PesquisaGlobal->WordSearch = F_PesquisaGlobal->Query.Params().FindParam(QStringLiteral("WordSearch"));
        return F_PesquisaGlobal->Open();
    }

    // Multiple selection follows --multi. The report dialog returns nullopt when there is no
    // result, and otherwise one value per selected row.
    std::optional<QStringList> openReport()
    {
        TParametrosPesquisa& parameters = F_PesquisaGlobal5Report->parametrosPesquisa;
        parameters.Sql = value("--sql");
        parameters.utilizaMultiplasSelecao = m_flags["--multi"];
        return F_PesquisaGlobal5Report->Open();
    }

    // What the user does once the dialog shows; stops once the dialog has closed itself.
    void drive(Form& form)
    {
        // Still open while the modal result is mrNone. A search that leaves one row closes dialogs
        // 5 and report by itself, which ends the steps below early.
        const auto open = [&form] { return form.modalResult() == zorva::ui::mrNone; };
        // In dialog 1, an operator not given selects RadioConteudo. The word is typed and searched
        // only when --word was given.
        if (auto* oldest = dynamic_cast<TF_PesquisaGlobal*>(&form)) {
            const QString op = value("--operator");
            (op == QLatin1String("Iniciado")     ? oldest->RadioIniciado
             : op == QLatin1String("Finalizado") ? oldest->RadioFinalizado
                                                 : oldest->RadioConteudo)
                ->setChecked(true);
            if (m_values.count("--word")) {
                oldest->Word_Search->setText(value("--word"));
                oldest->B_Pesquisa->Click();
            }
        } else if (auto* search = dynamic_cast<zorva::lookup::WordSearchDialog*>(&form)) {
            // A column the list does not offer stops driving at once. choose has already recorded
            // the failure and cancelled the dialog.
            if (!value("--column").isEmpty() && !choose(search->ComboBox1, value("--column"), "column"))
                return;
            // If the operator is not offered, choose records the failure and cancels. The later
            // steps that test open() are then skipped.
            if (!value("--operator").isEmpty())
                choose(search->ComboBox2, value("--operator"), "operator");
            const QString caseMode = value("--case");
            (caseMode == QLatin1String("lower")   ? search->RadioMinuscula
             : caseMode == QLatin1String("exact") ? search->RadioIdentico
                                                  : search->RadioMaiuscula)
                ->setChecked(true);
            // "ativos" checks only chkAtivos and "inativos" only chkInativos. "both" checks both
            // boxes, and "none" clears both.
            if (auto* report = dynamic_cast<TF_PesquisaGlobal5Report*>(&form); report && m_values.count("--status")) {
                const QString status = value("--status");
                report->chkInativos->setChecked(status == QLatin1String("inativos") || status == QLatin1String("both"));
                report->chkAtivos->setChecked(status == QLatin1String("ativos") || status == QLatin1String("both"));
            }
            if (m_values.count("--word") && open()) {
                search->Word_Search->setText(value("--word"));
                search->searchButton()->Click();
            }
        }
        // The grid is found by type, as the dialog's first DataTableView child.
        auto* grid = form.findChild<zorva::ui::DataTableView*>();
        for (const QString& title : m_titles) {
            // Stops clicking once the dialog has closed, for example after a search left exactly
            // one row.
            if (!open())
                return;
            zorva::ui::GridColumn* column = grid->columnByField(title);
            // An unknown title cancels the dialog and records the failure, so no rows are printed
            // and run ends in a usage error.
            if (!column) {
                m_failure = QStringLiteral("the grid has no column ") + title;
                form.setModalResult(zorva::ui::mrCancel);
                return;
            }
            grid->clickTitle(column->index);
        }
        // The buttons are pressed in a fixed order: all, then none, then invert. For example,
        // --select-all --invert ends with no row selected.
        if (auto* report = dynamic_cast<TF_PesquisaGlobal5Report*>(&form); report && open()) {
            if (m_flags["--select-all"])
                report->b_SelecionarTodos->Click();
            if (m_flags["--select-none"])
                report->b_DesmarcarTodos->Click();
            if (m_flags["--invert"])
                report->b_InverterSelecao->Click();
        }
    }

    // findText with its default flags needs an exact, case-sensitive match. On a miss, the dialog
    // that owns the list is cancelled and false is returned.
    bool choose(QComboBox* list, const QString& item, const char* what)
    {
        const int index = list->findText(item);
        if (index < 0) {
            m_failure = QStringLiteral("the dialog offers no %1 %2").arg(QLatin1String(what), item);
            qobject_cast<Form*>(list->window())->setModalResult(zorva::ui::mrCancel);
            return false;
        }
        list->setCurrentIndex(index);
        return true;
    }

    // When the grid has no open data, ROWS 0 is printed. Otherwise the count is printed, followed
    // by the first row when there is one.
    void printRows(Form& form)
    {
        auto* grid = form.findChild<zorva::ui::DataTableView*>();
        zorva::db::DataSet* data = grid->dataSet();
        if (!data || !data->Active()) {
            m_bench->print("ROWS", QStringLiteral("0"));
            return;
        }
        m_bench->print("ROWS", QString::number(data->RecordCount()));
        if (data->IsEmpty())
            return;
        // The cursor is restored afterwards so that reading the first row does not change which
        // row the dialog returns.
        const zorva::db::Bookmark current = data->GetBookmark();
        data->First();
        QStringList cells;
        // Cells follow the grid's column order, and each is read through its column's field name.
        for (int i = 0; i < grid->columnCount(); ++i)
            cells << data->FieldByName(grid->column(i).fieldName).DisplayText();
        m_bench->print("FIRST", cells.join(QLatin1Char('\t')));
        data->GotoBookmark(current);
    }

    void printResult(const QVariant& result)
    {
        // A null result prints "RESULT: NULL", and any other value prints its string form.
        m_bench->print("RESULT", result.isNull() ? QStringLiteral("NULL") : result.toString());
    }

    void printResult(const std::optional<QStringList>& result)
    {
        // No result prints "RESULT: NULL". An empty list prints no RESULT line at all.
        if (!result)
            m_bench->print("RESULT", QStringLiteral("NULL"));
        else
            for (const QString& value : *result)
                m_bench->print("RESULT", value);
    }

    // Values of the given valued options, keyed by spelling, such as "--sql".
    std::map<std::string, QString> m_values;
    // Given flags, keyed by spelling. Lookups through operator[] add false entries for flags that
    // were not given.
    std::map<std::string, bool> m_flags;
    QStringList m_titles;
    // The first problem found while driving. Once it is set, rows are not printed and run throws
    // after the dialog closes.
    QString m_failure;
    Workbench* m_bench = nullptr;
};

}  // namespace

std::unique_ptr<DialogCommand> makeSearchCommand()
{
    return std::make_unique<SearchCommand>();
}

}  // namespace zorva::host
