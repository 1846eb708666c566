// The report window base's exports: the rows as a spreadsheet read back with openpyxl, the
// report as a PDF, the spreadsheet application's export, and opening a written file.

#include "ExportFixture.h"

#include "framework/C_Print_Form5.h"
#include "framework/ReportExport.h"

#include <erpdb/Calendar.h>
#include <report/DeviceError.h>
#include <testing/FileSizeLimit.h>
#include <testing/Pdf.h>
#include <testing/Xlsx.h>
#include <ui/DialogScript.h>
#include <xlsx/SpreadsheetApplication.h>
#include <xlsx/XlsxWriter.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <optional>

namespace zorva::framework {
using framework::TF_Print_Form5;

namespace {

// The fixed texts the export code shows. The tests compare the shown messages with these.
const QString kExportFailed =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kViewQuestion = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
const QString kReplaceQuestion =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// The warnings logged while it lives.
class Warnings {
public:
    // Clears the texts left from any earlier instance and installs a handler that keeps warnings.
    // Because the list is static, only one instance should live at a time. The destructor puts
    // back the previous handler.
    Warnings() { s_texts.clear(), m_previous = qInstallMessageHandler(&collect); }
    ~Warnings() { qInstallMessageHandler(m_previous); }
    const QStringList& texts() const { return s_texts; }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Only warnings are kept. Other message types, and warnings too, are not passed on to the
        // previous handler while this one is installed.
        if (type == QtWarningMsg)
            s_texts << text;
    }
    static inline QStringList s_texts;
    QtMessageHandler m_previous = nullptr;
};

class ExportTest : public ExportFixture {
protected:
    // Unlike ExportDialogTest, no load lists are opened here; each test opens them from its own
    // first number.
    void SetUp() override
    {
        ExportFixture::SetUp();
        collectFailures();
        window = ui::Application::instance().CreateForm<TF_Print_Form5>();
    }

    // The message texts shown under `script`, in order.
    static QStringList texts(const ui::DialogScript& script)
    {
        QStringList shown;
        for (const ui::ScriptRecord& message : script.messages())
            shown << message.text;
        return shown;
    }

    TF_Print_Form5* window = nullptr;
};

TEST_F(ExportTest, RowsBecomeTypedCellsUnderTheFieldLabels)
{
    openLoadLists();
    const QString file = path("romaneios.xlsx");
    ui::DialogScript script;
    // A single No: the view question is asked once, and No keeps the written file from being
    // opened.
    script.answerMessage(ui::mrNo);
    window->exportar_excel2(query, file);

    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0].caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(script.messages()[0].text, kViewQuestion);
    EXPECT_EQ(script.messages()[0].buttons, ui::mbYesNo);

    const auto sheets = test::readXlsx(file);
    ASSERT_EQ(sheets.size(), 2u) << "\"Relatório\" and the writer's appended sheet";
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(sheets[1].name, QStringLiteral("Sheet2"));
    const test::XlsxSheet& s = sheets[0];
    ASSERT_EQ(s.rowCount(), 3);
    // Each entry gives row, column, cell type, value and number format. Row 1 holds titles and
    // rows 2 and 3 the two load lists. A time of day adds hh:mm:ss to the format, a null number
    // becomes 0, and a null text or date is left empty.
    test::expectCells(s, {
                             {1, 1, "s", QStringLiteral("SEQUENCIAL_ROMANEIO"), "General"},
                             {1, 4, "s", QStringLiteral("Placa"), "General"},  // the display label
                             {2, 2, "n", 2.5, "General"},
                             {2, 3, "d", QStringLiteral("2024-03-15T13:45:30"), "dd/mm/yyyy hh:mm:ss"},
                             {2, 4, "s", QStringLiteral("007"), "General"},
                             {2, 5, "empty", QVariant(), "General"},  // a null date: no 30/12/1899
                             {3, 2, "n", 0.0, "General"},             // a null number is 0
                             {3, 3, "d", QStringLiteral("2024-03-16T00:00:00"), "dd/mm/yyyy"},
                             {3, 4, "empty", QVariant(), "General"},  // a null text
                             {3, 5, "d", QStringLiteral("2024-03-20T00:00:00"), "dd/mm/yyyy"},
                         });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportTest, NoRowsGiveTheTitlesAloneAndEachExportAppendsASheet)
{
    // No load list has number 99 or above, so only the title row is written.
    openLoadLists(99);
    ui::DialogScript script;
    script.answerAllMessages(ui::mrNo);
    window->exportar_excel2(query, path("vazio.xlsx"));
    openLoadLists(2);
    window->exportar_excel2(query, path("segundo.xlsx"));

    const auto empty = test::readXlsx(path("vazio.xlsx"));
    ASSERT_EQ(empty[0].rowCount(), 1);
    EXPECT_EQ(empty[0].cell(1, 5).value.toString(), QStringLiteral("DATA_ENTREGA"));
    const auto second = test::readXlsx(path("segundo.xlsx"));
    // Two exports on one window give "Relatório" plus Sheet2 and Sheet3.
    ASSERT_EQ(second.size(), 3u) << "the writer keeps appending, as the window's component does";
    EXPECT_EQ(second[2].name, QStringLiteral("Sheet3"));
    ASSERT_EQ(second[0].rowCount(), 2) << "sheet 1 holds only the second export's rows";
    EXPECT_EQ(second[0].cell(2, 1).value.toDouble(), 2.0);
    // The window's writer keeps the path of its last export.
    EXPECT_EQ(window->XLS.FileName, path("segundo.xlsx"));
}

TEST_F(ExportTest, AFailedSpreadsheetSaysSoAndLeavesTheOldFile)
{
    openLoadLists();
    const QString file = path("anterior.xlsx");
    writeFile(file, "the previous export");
    const QString readOnly = path("somente-leitura.xlsx");
    writeFile(readOnly, "the previous export");
    // With only owner read permission, writing over this file fails.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const struct {
        QString path;
        const char* why;
        const char* cause;  // kept beside the fixed message
        bool fullDisk = false;
    } cases[] = {
        {path("nao-existe/romaneios.xlsx"), "a missing folder", "nao-existe/romaneios.xlsx: the folder does not exist"},
        {file, "a disk that fills up", "cannot write the workbook", true},
        {readOnly, "a read-only file", "the file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ui::DialogScript script;
        script.answerAllMessages(ui::mrOK);
        // Each case gets its own script and warning log. The fixed message must appear once with
        // the Information icon, and the logged warnings must carry the case's cause.
        const Warnings warnings;
        {
            // The 1000-byte limit lives only inside this block, so it ends before the checks and
            // the next case.
            std::optional<test::FileSizeLimit> fullDisk;
            if (c.fullDisk)
                fullDisk.emplace(1000);
            window->exportar_excel2(query, c.path);
        }
        EXPECT_EQ(texts(script), QStringList{kExportFailed});
        EXPECT_EQ(script.messages().value(0).icon, ui::DialogType::Information);
        EXPECT_TRUE(warnings.texts().join(u'\n').contains(QLatin1String(c.cause)))
            << warnings.texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(contentsOf(file), QByteArray("the previous export"));
    EXPECT_EQ(contentsOf(readOnly), QByteArray("the previous export"));
    // Hidden entries are included, so a leftover partial or temporary file would show up here;
    // only the two original files may remain.
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("anterior.xlsx"), QStringLiteral("somente-leitura.xlsx")}));
}

TEST_F(ExportTest, PdfAsksBeforeReplacingAndPutsTheReportBackAsItWas)
{
    const QString file = path("relatorio.pdf");
    writeFile(file, "an older report");
    {
        ui::DialogScript script;
        // No to replacing: only the question is shown, with a Warning icon, and the old file is
        // left as it was.
        script.answerMessage(ui::mrNo);
        window->exportar_pdf(report, file);
        EXPECT_EQ(texts(script), QStringList{kReplaceQuestion}) << "No: nothing more is shown";
        EXPECT_EQ(script.messages()[0].icon, ui::DialogType::Warning);
        EXPECT_EQ(contentsOf(file), QByteArray("an older report"));
    }
    {
        ui::DialogScript script;
        // Yes to replacing, then OK to the success message.
        script.answerMessage(ui::mrYes).answerMessage(ui::mrOK);
        window->exportar_pdf(report, file);
        EXPECT_EQ(texts(script), QStringList({kReplaceQuestion, kExported}));
        EXPECT_EQ(test::pdfPageCount(file), 1);
    }
    EXPECT_EQ(report.deviceType, report::DeviceType::Printer) << "a later \"&Imprime\" still prints";
    EXPECT_EQ(report.outputFileName, QStringLiteral("before.pdf"));
    EXPECT_TRUE(report.showPrintDialog);

    // A failure reaches the caller, with the report put back all the same.
    ui::DialogScript script;
    // The file does not exist, so no question is asked. The error reaches the caller, and the
    // report's device, output file name and print dialog flag are still put back.
    EXPECT_ANY_THROW(window->exportar_pdf(report, path("nao-existe/relatorio.pdf")));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(report.deviceType, report::DeviceType::Printer);
    EXPECT_EQ(report.outputFileName, QStringLiteral("before.pdf"));
    EXPECT_TRUE(report.showPrintDialog);
}

TEST_F(ExportTest, APdfThatCannotBeWrittenIsNoSuccessAndKeepsTheOldReport)
{
    const QString file = path("relatorio.pdf");
    const QString elsewhere = path("outro.pdf");
    const struct {
        const char* why;
        std::function<void()> prepare;
        const char* reason;
        bool fullDisk = false;
    } cases[] = {
        {"a full disk", [] {}, "File too large", true},
        {"a read-only file", [&] { QFile::setPermissions(file, QFile::ReadOwner); }, "read-only"},
        {"a link to another file",
         [&] {
             QFile::remove(file);
             QFile::link(elsewhere, file);
         },
         "symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case restores write permission and recreates both files, because earlier cases
        // leave the file read-only or replaced by a link.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(file);
        writeFile(file, "an older report");
        writeFile(elsewhere, "another report");
        c.prepare();
        ui::DialogScript script;
        // Yes answers the replace question, so a success message would appear as a second message.
        script.answerMessage(ui::mrYes);
        try {
            std::optional<test::FileSizeLimit> fullDisk;
            if (c.fullDisk)
                fullDisk.emplace(200);
            window->exportar_pdf(report, file);
            // Reaching this line means the export did not throw, which counts as a failure.
            ADD_FAILURE() << "exported";
        } catch (const report::DeviceError& error) {
            // The DeviceError text must name the case's reason.
            EXPECT_TRUE(error.message().contains(QLatin1String(c.reason))) << error.what();
        }
        EXPECT_EQ(texts(script), QStringList{kReplaceQuestion}) << "no success reported";
        // Read through the link, the file shows the other file's contents. In every case neither
        // file may be overwritten.
        EXPECT_EQ(contentsOf(file), QByteArray(QFileInfo(file).isSymLink() ? "another report" : "an older report"));
        EXPECT_EQ(contentsOf(elsewhere), QByteArray("another report"));
    }
    // System is included so that a broken link would still be listed; only the two files may
    // remain.
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({QStringLiteral("outro.pdf"), QStringLiteral("relatorio.pdf")}));
}

TEST(PdfExportPath, AppendsTheSuffixOnlyWhenMissing)
{
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"/tmp/relatorio", "/tmp/relatorio.pdf"},
        {"/tmp/relatorio.pdf", "/tmp/relatorio.pdf"},
        {"/tmp/relatorio.PDF", "/tmp/relatorio.PDF"},              // any case
        {"/tmp/relatorio.xlsx", "/tmp/relatorio.xlsx.pdf"},        // chosen for Excel, then switched to PDF
        {"/tmp/relatorio.pdf.bak", "/tmp/relatorio.pdf.bak.pdf"},  // only the end counts
        {"/tmp/pdf", "/tmp/pdf.pdf"},
    };
    // pdfExportPath appends ".pdf" unless the name already ends in it, in any case.
    for (const auto& c : cases)
        EXPECT_EQ(framework::pdfExportPath(QString::fromUtf8(c.typed)), QString::fromUtf8(c.written)) << c.typed;
}

TEST_F(ExportTest, TheSpreadsheetApplicationKeepsCodesAsTextWidensColumnsAndQuits)
{
    openLoadLists();
    auto app = std::make_shared<xlsx::SpreadsheetApplication>();
    // The factory returns the same application each time, so the test can check afterwards that it
    // was quit.
    xlsx::registerSpreadsheetApplication(QStringLiteral("Excel.Application"), [app] { return app; });
    // Restore's destructor registers a factory of fresh applications again when the test leaves
    // this scope, including on an early ASSERT return.
    const struct Restore {
        ~Restore()
        {
            xlsx::registerSpreadsheetApplication(QStringLiteral("Excel.Application"),
                                                 [] { return std::make_shared<xlsx::SpreadsheetApplication>(); });
        }
    } restore;

    const QString file = path("automacao.xlsx");
    ui::DialogScript script;
    script.answerAllMessages(ui::mrOK);
    // Four columns are asked for, so the fifth (DATA_ENTREGA) is left out.
    window->exportar_excel(query, file, 4);
    EXPECT_EQ(texts(script), QStringList{kExported});
    EXPECT_TRUE(app->HasQuit());
    const auto sheets = test::readXlsx(file);
    ASSERT_EQ(sheets.size(), 1u);
    const test::XlsxSheet& s = sheets[0];
    EXPECT_EQ(s.cell(1, 4).value.toString(), QStringLiteral("Placa"));
    EXPECT_EQ(s.cell(1, 5).type, QStringLiteral("empty")) << "four columns asked for";
    EXPECT_EQ(s.cell(2, 4).type, QStringLiteral("s")) << "\"007\" keeps its zeros";
    EXPECT_EQ(s.cell(2, 3).type, QStringLiteral("d"));
    EXPECT_EQ(s.cell(3, 2).type, QStringLiteral("empty")) << "a null number stays empty here";
    // "SEQUENCIAL_ROMANEIO" (19 characters) + 3; "15/03/2024 13:45:30" (19) + 10.
    EXPECT_NEAR(s.widths.at(QStringLiteral("A")), 22.7, 0.1);
    // Column C takes its width from the date with time plus 10.
    EXPECT_NEAR(s.widths.at(QStringLiteral("C")), 29.7, 0.1);
    EXPECT_EQ(s.widths.count(QStringLiteral("D")), 0u) << "\"Placa\" fits the default width";

    // Asked first when the file exists; a failure quits the application all the same.
    script.clearLog();
    // The file now exists, so the replace question comes first; No ends the export.
    script.answerMessage(ui::mrNo);
    auto second = std::make_shared<xlsx::SpreadsheetApplication>();
    xlsx::registerSpreadsheetApplication(QStringLiteral("Excel.Application"), [second] { return second; });
    window->exportar_excel(query, file, 0);
    EXPECT_EQ(texts(script), QStringList{kReplaceQuestion});
    EXPECT_FALSE(second->HasQuit()) << "No: the application was never started";
    // The missing folder makes the export throw XlsxError, and the application that was started is
    // quit anyway.
    EXPECT_THROW(window->exportar_excel(query, path("nao-existe/automacao.xlsx"), 0), xlsx::XlsxError);
    EXPECT_TRUE(second->HasQuit());
}

// Programs on a PATH of their own: "xdg-mime" names a handler (when `handler` is set) and
// "xdg-open" records each argument it gets on a line of `record`.
class OpeningTest : public ExportTest {
protected:
    // PATH is replaced by the test's own bin folder, so only the programs written there are found.
    // The old value is saved here and put back in TearDown.
    void SetUp() override
    {
        ExportTest::SetUp();
        m_savedPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(bin()));
        qputenv("PATH", bin().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
        ExportTest::TearDown();
    }

    QString bin() const { return path("bin"); }
    QString record() const { return path("argumentos.txt"); }
    // Writes a shell script with `body` and makes it executable by its owner.
    void addProgram(const char* name, const QByteArray& body)
    {
        const QString program = bin() + QLatin1Char('/') + QLatin1String(name);
        writeFile(program, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The arguments recorded, once the detached program has written them.
    QStringList recorded() const
    {
        // The program runs detached, so this polls every 20 ms, for up to 10 s, for the ".done"
        // marker that the program writes after the arguments. On a timeout it reads whatever has
        // been written.
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(record() + QStringLiteral(".done")) && waited.elapsed() < 10000)
            QThread::msleep(20);
        return QString::fromUtf8(contentsOf(record())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QByteArray m_savedPath;
};

TEST_F(OpeningTest, TheFileReachesTheDesktopHandlerAsOneArgumentWhateverItsName)
{
    addProgram("xdg-mime", "echo calc.desktop");
    // Writes each argument on its own line and then creates the marker file.
    addProgram("xdg-open", "printf '%s\\n' \"$@\" > '" + record().toUtf8() + "'; : > '" + record().toUtf8() + ".done'");
    openLoadLists();
    // The name holds spaces, both kinds of quotes, a semicolon and two forms of command
    // substitution.
    const QString file = path("a b 'c' \"d\"; $(: > pwned) `: > pwned`.xlsx");
    ui::DialogScript script;
    script.answerMessage(ui::mrYes);
    window->exportar_excel2(query, file);
    // The handler must get exactly one argument, the full path unchanged.
    EXPECT_EQ(recorded(), QStringList{file});
    EXPECT_EQ(texts(script), QStringList{kViewQuestion}) << "no warning";
    // No "pwned" file may appear, either in the temporary folder or in the working directory.
    EXPECT_FALSE(QFileInfo::exists(path("pwned")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("pwned")));
}

TEST_F(OpeningTest, WithoutADesktopHandlerTheOfficeSuiteOpensTheFileElseAWarning)
{
    // xdg-mime prints nothing, so no default handler is found.
    addProgram("xdg-mime", "exit 0");  // no default application
    openLoadLists();
    {
        ui::DialogScript script;
        // Yes to viewing the spreadsheet, then OK to the warning that no program could start.
        script.answerMessage(ui::mrYes).answerMessage(ui::mrOK);
        window->exportar_excel2(query, path("sem programa.xlsx"));
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_EQ(script.messages()[1].caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_EQ(script.messages()[1].text,
                  QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                 "Verifique se algum destes softwares estão instalado!"));
        EXPECT_EQ(script.messages()[1].icon, ui::DialogType::Warning);
    }
    // Now soffice is on PATH, and it records its arguments the way xdg-open did.
    addProgram("soffice", "printf '%s\\n' \"$@\" > '" + record().toUtf8() + "'; : > '" + record().toUtf8() + ".done'");
    ui::DialogScript script;
    script.answerMessage(ui::mrYes);
    window->exportar_excel2(query, path("-calc.xlsx"));
    // soffice gets the --calc option first and the full file path as a separate argument.
    EXPECT_EQ(recorded(), QStringList({QStringLiteral("--calc"), path("-calc.xlsx")}));
}

}  // namespace

}  // namespace zorva::framework
