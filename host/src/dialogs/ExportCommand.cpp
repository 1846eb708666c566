// export --sql STATEMENT (--xlsx FILE | --pdf FILE) [--answer yes|no]: the export-destination
// dialog over a statement's rows, saving them as a spreadsheet or as a PDF list.

#include "DialogCommand.h"
#include "Workbench.h"

#include <data/U_Datamodule_Library.h>
#include <db/Query.h>
#include <framework/C_Print_Form5.h>
#include <framework/ReportExport.h>
#include <framework/U_RelatorioExportar.h>
#include <report/Elements.h>
#include <report/QueryPipeline.h>
#include <report/Report.h>
#include <ui/Application.h>
#include <ui/DialogScript.h>
#include <ui/SpeedButton.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <stdexcept>

namespace zorva::host {

namespace {

using zorva::framework::TF_Print_Form5;
using zorva::framework::TF_RelatorioExportar;

// A plain list of the rows: the fields' labels at the top of each page, then one line per
// row, the columns sharing the page's width.
void layOutList(zorva::report::Report& report, zorva::db::Query& rows, zorva::report::QueryPipeline& pipeline)
{
    report.documentName = QStringLiteral("Exportar");
    report.pipeline = &pipeline;
    report.pageHeader().height = 8;
    report.detail().height = 5;
    const int columns = rows.FieldCount();
    // The printable width is shared equally among the columns, and max(columns, 1) avoids dividing
    // by zero. With 190 mm and 4 columns, each column is 47.5 mm wide, starting at 0, 47.5, 95 and
    // 142.5. Each element is 1 mm narrower, which leaves a gap between columns.
    const double width = report.pageSetup.printableWidthMm() / std::max(columns, 1);
    for (int column = 0; column < columns; ++column) {
        const zorva::db::Field& field = rows.Fields(column);
        // Element names are numbered from 1, so column 0 gets ppLabel1 and ppDBText1.
        auto& title = report.pageHeader().add<zorva::report::Label>(QStringLiteral("ppLabel%1").arg(column + 1),
                                                                    column * width, 1, width - 1, 0);
        title.caption = field.DisplayLabel();
        title.autoSize = false;
        title.font.bold = true;
        auto& value = report.detail().add<zorva::report::DBText>(QStringLiteral("ppDBText%1").arg(column + 1),
                                                                 column * width, 0, width - 1, 0);
        // Each text is bound to its field by name, so it reads that field from the pipeline on
        // every detail line.
        value.column = field.FieldName();
    }
}

const zorva::cli::Option sql{{"sql"}, "STATEMENT", "the query (Oracle SQL)"};
const zorva::cli::Option xlsx{{"xlsx"}, "FILE", "save the rows as a spreadsheet"};
const zorva::cli::Option pdf{{"pdf"}, "FILE", "save the list as a PDF file"};
// take accepts only "yes" or "no". When the option is left out, every question with a Yes button
// is answered No.
const zorva::cli::Option answer{{"answer"},
                                "yes|no",
                                "the answer to the dialog's questions (replace the file? open the\n"
                                "spreadsheet?); default no (with --batch)"};

class ExportCommand : public DialogCommand {
public:
    ExportCommand()
        : DialogCommand({"export",
                         "export --sql STATEMENT (--xlsx FILE | --pdf FILE) [--answer yes|no]",
                         "Opens the export-destination dialog \"Exportar\" over the rows of STATEMENT, fills in\n"
                         "the format and the path and presses \"&Salvar\" (on a screen, press it yourself):\n"
                         "the rows become a spreadsheet, or a plain list of them a PDF file (\".pdf\" is\n"
                         "appended when the name lacks it). Prints each message shown as \"MESSAGE: \" lines\n"
                         "and exits with 1 when the export failed.\n",
                         {sql, xlsx, pdf, answer}})
    {}

    // --xlsx and --pdf are mutually exclusive, and the file comes from whichever is set. With
    // neither set, the file is empty and the later check reports it.
    void take(const zorva::cli::Arguments& arguments) override
    {
        namespace cli = zorva::cli;
        if (!arguments.positionals().empty())
            throw cli::UsageError("export: unknown argument " + arguments.positionals().front());
        m_sql = QString::fromStdString(arguments.value(sql).value_or(std::string()));
        if (const auto given = arguments.value(answer)) {
            if (*given != "yes" && *given != "no")
                throw cli::UsageError("export: --answer is yes or no, not " + *given);
            m_answerYes = *given == "yes";
        }
        if (arguments.isSet(xlsx) && arguments.isSet(pdf))
            throw cli::UsageError("export: give one of --xlsx and --pdf, once");
        m_pdf = arguments.isSet(pdf);
        m_file = QString::fromStdString(arguments.value(m_pdf ? pdf : xlsx).value_or(std::string()));
        if (m_sql.trimmed().isEmpty())
            throw cli::UsageError("export: give the statement with --sql");
        if (m_file.isEmpty())
            throw cli::UsageError("export: give the file with --xlsx or --pdf");
        // For a PDF, writability is checked on pdfExportPath(m_file), the name after ".pdf" is
        // appended, because that is the file that will actually be written.
        cli::requireWritableOutput(m_pdf ? "--pdf" : "--xlsx",
                                   (m_pdf ? zorva::framework::pdfExportPath(m_file) : m_file).toStdString());
    }

    int run(Workbench& bench) override
    {
        bool failed = false;
        // Every message is printed. The run counts as failed when a message's text equals the
        // spreadsheet-failure message. A question offering Yes gets Yes or No from --answer, and
        // any other box gets OK.
        bench.answerMessagesInBatch([&](const zorva::ui::ScriptRecord& shown) {
            bench.print("MESSAGE", shown.text);
            failed = failed || shown.text == zorva::framework::spreadsheetExportFailedMessage();
            return shown.buttons.testFlag(zorva::ui::Button::Yes) ? (m_answerYes ? zorva::ui::mrYes : zorva::ui::mrNo)
                                                                  : zorva::ui::mrOK;
        });
        // Any error dialog during the run also marks the export as failed.
        bench.whenShown(QStringLiteral("F_Erro"), [&failed](zorva::ui::Form&) { failed = true; });
        // The dialog chooses "Excel" as it shows: the fields are filled in once it is up.
        if (!bench.batch())
            bench.whenShown(QStringLiteral("F_RelatorioExportar"), [this](zorva::ui::Form& form) {
                QMetaObject::invokeMethod(
                    &form, [this, &form] { fillIn(dynamic_cast<TF_RelatorioExportar&>(form)); }, Qt::QueuedConnection);
            });
        // In batch mode the fields are filled in directly when the dialog is answered. The hook
        // then presses B_Localiza and answers Cancel.
        bench.answerInBatch(QStringLiteral("F_RelatorioExportar"), [this](zorva::ui::Form& form) {
            auto& dialog = dynamic_cast<TF_RelatorioExportar&>(form);
            fillIn(dialog);
            dialog.B_Localiza->Click();
            return zorva::ui::mrCancel;
        });

        zorva::db::Query query(zorva::data::DataBaseName());
        query.SetName(QStringLiteral("Q_Registro"));
        query.SQL().SetText(m_sql);
        // Set only after Open returns without throwing. A refused statement leaves it false, and
        // the exit status becomes 1.
        bool opened = false;
        bench.runInWindowHandler([&] {
            query.Open();
            opened = true;
            // The pipeline and the report live only inside the handler and are gone once
            // exportar_relatorio has returned and the window is freed.
            zorva::report::QueryPipeline pipeline(QStringLiteral("plRegistro"), query);
            zorva::report::Report list;
            layOutList(list, query, pipeline);
            auto* window = zorva::ui::Application::instance().CreateForm<TF_Print_Form5>();
            window->exportar_relatorio(&query, &list, 0);
            window->Free();
        });
        // Exit 0 needs the query to have opened and no failure to have been seen in a message or
        // an error dialog.
        return opened && !failed ? 0 : 1;
    }

private:
    void fillIn(TF_RelatorioExportar& dialog) const
    {
        // The format list is driven by index: 0 for the spreadsheet, 1 for the PDF.
        dialog.cxComboFormaExportar->setCurrentIndex(m_pdf ? 1 : 0);
        // A relative FILE is made absolute against the process's current directory before it is
        // typed into the dialog.
        dialog.caminho->setText(QFileInfo(m_file).absoluteFilePath());
    }

    QString m_sql;
    QString m_file;
    bool m_pdf = false;
    bool m_answerYes = false;
};

}  // namespace

std::unique_ptr<DialogCommand> makeExportCommand()
{
    return std::make_unique<ExportCommand>();
}

}  // namespace zorva::host
