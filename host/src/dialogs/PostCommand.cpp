// post COMPANY DATE [--pdf FILE]: the on-line accounting posting of one company's day, run
// in a window's handler; a failed posting lists its inconsistencies.

#include "DialogCommand.h"
#include "ModuleWindowText.h"
#include "Workbench.h"

#include <data/U_Datamodule_Library.h>
#include <db/Query.h>
#include <erpdb/Calendar.h>
#include <errors/U_ProcessarContabilizacaoInconsistencia.h>
#include <ui/SpeedButton.h>

#include <QDate>
#include <QFileInfo>

#include <stdexcept>

namespace zorva::host {

using namespace zorva::errors;

namespace {

// Only valid together with --batch, which run checks before opening anything.
const zorva::cli::Option pdf{{"pdf"}, "FILE", "presses \"&Imprime\" and prints the list to FILE (with --batch)"};

class PostCommand : public DialogCommand {
public:
    PostCommand()
        : DialogCommand({"post",
                         "post COMPANY DATE [--pdf FILE]",
                         "Runs the on-line accounting posting of COMPANY for DATE (dd/mm/yyyy) inside a\n"
                         "window's event handler. When the inconsistency window appears, prints\n"
                         "\"ROWS: n\", \"FOOTER: \" with the grid's footer and one \"ROW: \" line per grid\n"
                         "row (cells tab-separated, in grid order); prints \"POSTED\" when the posting\n"
                         "went through.\n",
                         {pdf}})
    {}

    // take checks FILE's writability first and then needs exactly two positionals. COMPANY must
    // pass decimalNumber, and DATE must be a real date: "31/02/2024" is refused because QDate
    // rejects that day.
    void take(const zorva::cli::Arguments& arguments) override
    {
        m_pdf = arguments.value(pdf).value_or(std::string());
        if (!m_pdf.empty())
            zorva::cli::requireWritableOutput("--pdf", m_pdf);
        const std::vector<std::string>& positional = arguments.positionals();
        if (positional.size() != 2)
            throw zorva::cli::UsageError("post: give COMPANY and DATE (dd/mm/yyyy)");
        m_company = zorva::cli::decimalNumber(positional[0], "COMPANY");
        const QDate date = QDate::fromString(QString::fromStdString(positional[1]), QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            throw zorva::cli::UsageError("post: not a date (dd/mm/yyyy): " + positional[1]);
        // The date is converted at midnight and only its day count is kept. That count is later
        // bound as the :data parameter.
        m_day = zorva::erpdb::toDateTime({date.year(), date.month(), date.day(), 0, 0, 0}).days;
    }

    int run(Workbench& bench) override
    {
        // Printing needs the batch print path, so on a screen the request is refused before any
        // window opens.
        if (!m_pdf.empty() && !bench.batch())
            throw std::invalid_argument("--pdf needs --batch; on a screen, press \"&Imprime\" yourself");
        bool listed = false;
        // Prints ROWS, then FOOTER, then one ROW line per grid row, in that order. It sets listed
        // so that the printout check below runs only when this window appeared.
        bench.whenShown(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](zorva::ui::Form& window) {
            listed = true;
            const QStringList rows = gridRows(&window, QStringLiteral("cxGrid1"));
            bench.print("ROWS", QString::number(rows.size()));
            bench.print("FOOTER", labelText(&window, QStringLiteral("cxGrid1DBTableView1Footer")));
            for (const QString& row : rows)
                bench.print("ROW", row);
        });
        // In batch mode, pressing B_Imprime prints to the path set by printInBatchTo, and the
        // window is then answered with Cancel.
        bench.answerInBatch(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [this](zorva::ui::Form& form) {
            if (!m_pdf.empty())
                dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form).B_Imprime->Click();
            return zorva::ui::mrCancel;
        });
        if (!m_pdf.empty())
            bench.printInBatchTo(QFileInfo(QString::fromStdString(m_pdf)).absoluteFilePath());
        // The file's identity is taken before the run, so a file left over from earlier does not
        // pass as a new printout.
        const FileIdentity before = fileIdentity(m_pdf);

        bool posted = false;
        // posted is set only if ExecSQL returns without throwing. A refused posting leaves it
        // false, and POSTED is not printed.
        bench.runInWindowHandler([&] {
            zorva::db::Query posting(zorva::data::DataBaseName());
            posting.SQL().SetText(
                QStringLiteral("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(:empresa, :data); END;"));
            posting.ParamByName(QStringLiteral("empresa")).SetAsFloat(m_company);
            posting.ParamByName(QStringLiteral("data")).SetAsDateTime(m_day);
            posting.ExecSQL();
            posted = true;
        });
        if (posted)
            bench.out() << "POSTED\n";
        // An old file still in place is no proof of a printout.
        if (listed && !m_pdf.empty() && (fileIdentity(m_pdf) == before || fileIdentity(m_pdf) == FileIdentity()))
            throw std::runtime_error("the list was not printed to " + m_pdf);
        // The exit status is 0 whether or not the posting went through. The outcome shows only in
        // the POSTED, ROWS and ROW lines.
        return 0;
    }

private:
    // Passed to the procedure as a float parameter.
    double m_company = 0;
    // A day count from toDateTime, bound as the :data datetime parameter.
    double m_day = 0;
    std::string m_pdf;
};

}  // namespace

std::unique_ptr<DialogCommand> makePostCommand()
{
    return std::make_unique<PostCommand>();
}

}  // namespace zorva::host
