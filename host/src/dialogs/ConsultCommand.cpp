// consult --sql STATEMENT [--title FIELD]...: a plain consultation window with a grid over
// a statement, ordered by clicks on its column titles.

#include "DialogCommand.h"
#include "Workbench.h"

#include <data/U_Datamodule_Library.h>
#include <db/Query.h>
#include <framework/C_Consult_Form5.h>
#include <ui/Application.h>
#include <ui/DataGrid.h>

#include <stdexcept>

namespace zorva::host {

namespace {

using zorva::framework::TF_Consult_Form5;

// take reads the value verbatim as the query text and rejects it when it is missing, empty or only
// whitespace.
const zorva::cli::Option sql{{"sql"}, "STATEMENT", "the query (Oracle SQL); its line breaks are kept"};
// The trailing true makes the option repeatable, so every occurrence is kept in command-line order
// and each becomes one title click.
const zorva::cli::Option title{{"title"}, "FIELD", "a column title to click; may be repeated", true};

class ConsultCommand : public DialogCommand {
public:
    ConsultCommand()
        : DialogCommand({"consult",
                         "consult --sql STATEMENT [--title FIELD]...",
                         "Opens a consultation window with a grid over STATEMENT (one column per field)\n"
                         "and clicks the titles of the FIELD columns in the order given: each click\n"
                         "orders the grid ascending by that column, the first one adding the statement's\n"
                         "\"/* Clausula WHERE */\" and \"/* Clausula ORDER BY */\" markers when it has none.\n"
                         "When the window closes, prints \"SQL: \" and each line of the statement as run,\n"
                         "then \"FIRST: \" with the first row (cells tab-separated) when there is one.\n"
                         "A statement the database refuses shows the error dialog and exits with 1.\n",
                         {sql, title}})
    {}

    // Any positional argument is refused. The statement is read before the blank check, so a
    // missing --sql and a blank one end in the same usage error.
    void take(const zorva::cli::Arguments& arguments) override
    {
        if (!arguments.positionals().empty())
            throw zorva::cli::UsageError("consult: unknown argument " + arguments.positionals().front());
        m_sql = QString::fromStdString(arguments.value(sql).value_or(std::string()));
        for (const std::string& field : arguments.values(title))
            m_titles << QString::fromStdString(field);
        if (m_sql.trimmed().isEmpty())
            throw zorva::cli::UsageError("consult: give the statement with --sql");
    }

    // The show hook and the batch answer are registered before the handler runs, because the
    // window is created and shown inside that handler.
    int run(Workbench& bench) override
    {
        zorva::db::Query query(zorva::data::DataBaseName());
        query.SetName(QStringLiteral("Q_Consulta"));
        query.SQL().SetText(m_sql);
        // By the time this hook runs, every title has a matching column: the handler below never
        // shows the window when one is missing, so columnByField cannot return null here.
        bench.whenShown(QStringLiteral("F_Consult_Form5"), [this](zorva::ui::Form& window) {
            auto* grid = window.findChild<zorva::ui::DataGrid*>(QStringLiteral("DBGrid1"));
            for (const QString& title : m_titles)
                grid->clickTitle(grid->columnByField(title)->index);
        });
        // In batch mode the window is answered with Cancel once it is up. The command reads its
        // output from the query afterwards, not from the window's result.
        bench.answerInBatch(QStringLiteral("F_Consult_Form5"), [](zorva::ui::Form&) { return zorva::ui::mrCancel; });

        // Holds the first requested title that has no column in the statement. It is filled inside
        // the handler and reported only after the handler returns.
        QString missing;
        bench.runInWindowHandler([&] {
            query.Open();
            auto* window = new TF_Consult_Form5(zorva::ui::Application::instance().Handle());
            window->setClientSize(640, 400);
            auto* grid = new zorva::ui::DataGrid(window, QStringLiteral("DBGrid1"));
            // The grid fills the client area below the toolbar. A toolbar of height h leaves a
            // grid 400 - h high that starts at y = h.
            grid->setGeometry(0, TF_Consult_Form5::kToolBarHeight, 640, 400 - TF_Consult_Form5::kToolBarHeight);
            for (int i = 0; i < query.FieldCount(); ++i)
                grid->addColumn(query.Fields(i).FieldName(), query.Fields(i).DisplayLabel(), 120);
            grid->setDataSet(&query);
            // Routes the grid's title-click event to the form's handler named CliqueTitulo, so
            // that the clicks made in the show hook reach the form's ordering code.
            window->bind(grid, zorva::ui::Event::OnTitleClick, QStringLiteral("CliqueTitulo"));
            // Only the first missing title is kept. With titles A, X, Y where X and Y are both
            // absent, the error names X.
            for (const QString& title : m_titles)
                if (!grid->columnByField(title) && missing.isEmpty())
                    missing = title;
            if (missing.isEmpty())
                window->ShowModal();
            // The window is freed after ShowModal returns, or right away when a title was missing
            // and it was never shown.
            window->Free();
        });
        if (!missing.isEmpty())
            throw std::invalid_argument("consult: the statement has no column " + missing.toStdString());

        // The SQL is printed even on failure, and as the query now holds it, including any markers
        // the title clicks added.
        bench.print("SQL", query.SQL().Text());
        // If the query did not stay open, the command exits with 1 after printing the statement
        // and prints no FIRST line.
        if (!query.Active())
            return 1;
        // Rewinds first, so that FIRST is the top row in the grid's final order and not wherever
        // the cursor was left.
        query.First();
        if (!query.IsEmpty()) {
            QStringList cells;
            for (int i = 0; i < query.FieldCount(); ++i)
                cells << query.Fields(i).DisplayText();
            bench.print("FIRST", cells.join(QLatin1Char('\t')));
        }
        return 0;
    }

private:
    QString m_sql;
    QStringList m_titles;
};

}  // namespace

std::unique_ptr<DialogCommand> makeConsultCommand()
{
    return std::make_unique<ConsultCommand>();
}

}  // namespace zorva::host
