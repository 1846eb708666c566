// The failures a user reads, through the real programs: zorva-host's batch mode reports the
// error dialog's text, and the zorva-dialogs workbench shows the error dialog and the
// accounting inconsistency window without a screen.

#include "ProgramRun.h"
#include "ServerEngine.h"

#include <erpdb/Calendar.h>
#include <erpdb/Installation.h>
#include <erpdb/SampleData.h>
#include <erpdb/Session.h>
#include <erpdb/Statement.h>

#include <testing/Pdf.h>
#include <testing/Xlsx.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Found by the test framework through argument-dependent lookup: beside QString, in the global namespace.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace zorva::host {

namespace {

using namespace zorva;

// A small sample database, plus one order of 2030 whose item has no weight at all (so the
// forecast divides by zero), and three unposted documents of company 1 on 10/05/2030, two
// of them inconsistent.
struct Database {
    // Builds the fixture in a fixed order: the installation in the temporary folder, then sample
    // data of 20 orders with reference day 15/03/2024, then the extra rows through a session that
    // holds the ZORVA_USER role.
    Database()
    {
        folder = dir.filePath(QStringLiteral("erpdb"));
        const auto settings = erpdb::Installation::create(folder.toStdString());
        erpdb::SampleOptions options;
        options.orders = 20;
        options.referenceDay = erpdb::parseDateTime("15/03/2024");
        erpdb::generateSampleData(folder.toStdString(), options);
        auto session = erpdb::Session::login(folder.toStdString(), settings.user, settings.password);
        session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
        // Product 990001 is inserted without any weight. Its item of 10 KG at 5, on order 990001
        // (company 1, issued 02/01/2030), therefore weighs nothing for the forecast. Account
        // 9.9.01 is the one that both sides of the documents below point at.
        for (const char* sql : {
                 "insert into zorva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha,"
                 " codigo_unidade_medida) select 990001, 990001, 'PRODUTO SEM PESO', min(sequencial_linha), 'KG'"
                 " from zorva_ven.linha",
                 "insert into zorva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao,"
                 " data_entrega, situacao) select 990001, 1, min(codigo_cliente), date '2030-01-02',"
                 " date '2030-01-10', 'A' from zorva_ven.cliente",
                 "insert into zorva_ven.item_pedido (sequencial_pedido, sequencial_item, sequencial_produto,"
                 " quantidade, tipo_unidade_medida, valor_unitario) values (990001, 1, 990001, 10, 'KG', 5)",
                 "insert into zorva_fis.plano_conta (conta, descricao) values ('9.9.01', 'Teste')",
             })
            session->execute(sql);
        // Prepared once and rebound for each document, so only the key, kind, document text and
        // credit change between rows.
        auto document = session->prepare(
            "insert into zorva_fis.documento_contabil (chave, codigo_empresa, data, especie, documento,"
            " conta_debito, conta_credito, valor_debito, valor_credito)"
            " values (:chave, 1, date '2030-05-10', :especie, :documento, '9.9.01', '9.9.01', 100, :credito)");
        // Each document debits 100 and only the credit varies. 90001 balances (100 against 100),
        // while 90002 (90) and 90003 (80) do not, which is why the posting of 10/05/2030 lists two
        // rows.
        const struct {
            int key;
            const char* kind;
            double credit;
        } documents[] = {{90001, "NF-e", 100}, {90002, "CT-e", 90}, {90003, "NF-e", 80}};
        for (const auto& d : documents) {
            document->bind("chave", erpdb::Value::integer(d.key));
            document->bind("especie", erpdb::Value::text(d.kind));
            document->bind("documento", erpdb::Value::text("DOC" + std::to_string(d.key)));
            document->bind("credito", erpdb::Value::real(d.credit));
            document->execute();
        }
        // Runs after every insert, so the data is already in place. From here on, the programs
        // under test get the returned value through `folder`. The call is handed the member
        // `server`, which lives as long as the Database.
        folder = siteOnTestEngine(folder, server);
    }

    // Declared first, so it exists before the constructor body writes into it and is destroyed
    // last, after `server`. Every test puts its output files under it.
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<test::ServerSite> server;
};

// Built once on first use and shared by every test in the process, so rows one test changes stay
// for the tests after it. The client names and document 90004 written by the printing test are
// examples. Tests that need fixed rows read them from the database or select them from dual.
const Database& database()
{
    static const Database db;
    return db;
}

// Runs the workbench in batch mode on the shared database. `args` begins with the command, e.g.
// {"error", TEXT}.
ProgramRun dialogs(const QStringList& args)
{
    return runProgram(QStringLiteral("zorva-dialogs"),
                      QStringList{QStringLiteral("--db"), database().folder, QStringLiteral("--batch")} + args);
}

}  // namespace

// The range 01/01/2030 to 31/01/2030 takes in order 990001, issued 02/01/2030. Its weightless item
// makes the forecast divide by zero.
TEST(HostBatchErrors, ADivisionByZeroInTheForecastEndsTheRunWithTheUserText)
{
    const QString pdf = database().dir.filePath(QStringLiteral("forecast.pdf"));
    const ProgramRun run =
        runProgram(QStringLiteral("zorva-host"),
                   {QStringLiteral("--db"), database().folder, QStringLiteral("--batch"), QStringLiteral("--type"),
                    QStringLiteral("A"), QStringLiteral("--from"), QStringLiteral("01/01/2030"), QStringLiteral("--to"),
                    QStringLiteral("31/01/2030"), QStringLiteral("--pdf"), pdf});
    // Exit code 1 marks a run that failed while working. Refused input gives 2, as the workbench
    // tests expect.
    EXPECT_EQ(run.exitCode, 1);
    // The user text on a line of its own (Qt may add its own warnings around it).
    EXPECT_TRUE(run.err.split(QLatin1Char('\n')).contains(QStringLiteral("Divisão por zero.")))
        << run.err.toStdString();
    // No partial PDF may be left behind once the run fails.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST(DialogsWorkbench, ErrorShowsTheTranslatedTextAndCopiesBothTexts)
{
    const QString copy = database().dir.filePath(QStringLiteral("copy.txt"));
    // The technical text is given as the database raises it. The workbench must show the
    // translated user text and write both texts to the file named by --copy.
    const ProgramRun run = dialogs({QStringLiteral("error"), QStringLiteral("ORA-01476: divisor is equal to zero"),
                                    QStringLiteral("--copy"), copy});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("MESSAGE: Divisão por zero.\n"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both texts sit under their headings, lines end in CR LF, and a blank line separates the two
    // blocks. The text is encoded as UTF-8 because the comparison is on bytes.
    EXPECT_EQ(file.readAll(), QStringLiteral("****** Mensagem Exibida ******\r\nDivisão por zero.\r\n\r\n"
                                             "****** Mensagem Técnica ******\r\n"
                                             "ORA-01476: divisor is equal to zero\r\n")
                                  .toUtf8());
}

TEST(DialogsWorkbench, AFailedPostingListsItsInconsistenciesAndPrintsThem)
{
    const QString pdf = database().dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // Company 1 on 10/05/2030 holds the three fixture documents, of which only the two unbalanced
    // ones are listed.
    const ProgramRun run = dialogs(
        {QStringLiteral("post"), QStringLiteral("1"), QStringLiteral("10/05/2030"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A fatal check: the indexing below needs the count, the footer and two rows.
    ASSERT_GE(lines.size(), 4) << run.out.toStdString();
    // The count and the footer come before the rows. Only 90002 and 90003 appear, and CT-e sorts
    // ahead of NF-e on the same date.
    EXPECT_EQ(lines[0], QStringLiteral("ROWS: 2"));
    EXPECT_EQ(lines[1], QStringLiteral("FOOTER: Total:2"));
    // Ordered by date, then kind.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ROW: 1\t10/05/2030\t90002\tCT-e\tDOC90002\t")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("ROW: 1\t10/05/2030\t90003\tNF-e\tDOC90003\t")))
        << lines[3].toStdString();
    // Only checks that a PDF was written; its contents are not read here.
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// Characters outside the Basic Multilingual Plane (two UTF-16 units each) print as a glyph of
// the fonts or their missing-glyph box, in the forecast, the PDF export and the inconsistency
// list alike: never a failed PDF.
TEST(HostBatchPrinting, TextOutsideTheBasicPlanePrintsInEveryPdf)
{
    // 😀 and 𝄞 each take two UTF-16 units. "AÇOUGUE" is plain BMP text and serves as the check that
    // the name reached each PDF.
    const QString name = QStringLiteral("AÇOUGUE 😀 LTDA 𝄞");
    {
        // The session lives only inside this block, so its scope ends before the programs run.
        const auto settings = erpdb::Installation::read(database().folder.toStdString());
        auto session = erpdb::Session::login(database().folder.toStdString(), settings.user, settings.password);
        session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
        // There is no where clause, so every client gets the name: the forecast's clients and the
        // export's first row all carry it. The change stays in the shared database for later
        // tests.
        session->execute("update zorva_ven.cliente set razao_social = '" + name.toStdString() + "', nome_fantasia = '" +
                         name.toStdString() + "'");
        // Debit 100 against credit 50 makes 90004 unbalanced, so the posting of 10/06/2030 lists
        // it, and its document text carries the same characters.
        session->execute("insert into zorva_fis.documento_contabil (chave, codigo_empresa, data, especie, documento,"
                         " conta_debito, conta_credito, valor_debito, valor_credito) values (90004, 1,"
                         " date '2030-06-10', 'NF-e', 'DOC 😀 AÇOUGUE', '9.9.01', '9.9.01', 100, 50)");
    }
    const QString forecast = database().dir.filePath(QStringLiteral("forecast-symbols.pdf"));
    const QString exported = database().dir.filePath(QStringLiteral("export-symbols.pdf"));
    const QString listing = database().dir.filePath(QStringLiteral("inconsistencias-symbols.pdf"));
    // One run per writer of PDFs: the forecast over 2024 (the year of the sample data's reference
    // day), the export of one client's name, and the inconsistency list of 10/06/2030.
    const struct {
        const char* name;
        QString program;
        QStringList args;
        QString pdf;
    } runs[] = {
        {"forecast",
         QStringLiteral("zorva-host"),
         {"--db", database().folder, "--batch", "--type", "A", "--from", "01/01/2024", "--to", "31/12/2024",
          "--company", "0", "--invoiced", "--pdf", forecast},
         forecast},
        {"export",
         QStringLiteral("zorva-dialogs"),
         {"--db", database().folder, "--batch", "export", "--sql",
          "select razao_social from zorva_ven.cliente where rownum = 1", "--pdf", exported},
         exported},
        {"inconsistency list",
         QStringLiteral("zorva-dialogs"),
         {"--db", database().folder, "--batch", "post", "1", "10/06/2030", "--pdf", listing},
         listing},
    };
    for (const auto& run : runs) {
        // Names the run in any failure, since all three share the same checks.
        SCOPED_TRACE(run.name);
        // Each run must exit 0 with no mention of UTF-8 on stderr. Its PDF is then read back as
        // text.
        const ProgramRun result = runProgram(run.program, run.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("UTF-8"))) << result.err.toStdString();
        const QString text = test::pdfText(run.pdf);
        // Only the BMP part is checked, because the two other symbols may come out as
        // missing-glyph boxes.
        EXPECT_TRUE(text.contains(QStringLiteral("AÇOUGUE"))) << text.toStdString();
    }
}

TEST(DialogsWorkbench, ConsultOrdersByEachClickedTitleThroughTheMarkers)
{
    // The expected first row, read straight from the database.
    const auto settings = erpdb::Installation::read(database().folder.toStdString());
    // The sample data decides which line comes first, so the test cannot fix that row in advance.
    auto session = erpdb::Session::login(database().folder.toStdString(), settings.user, settings.password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
    auto first = session->prepare("select sequencial_linha, descricao from zorva_ven.linha order by sequencial_linha");
    first->execute();
    ASSERT_TRUE(first->next());
    // asDouble followed by QString::number prints the code without decimals (1.0 becomes "1"),
    // then a tab, then the description.
    const QString firstRow = QString::number(first->value(0).asDouble()) + QLatin1Char('\t') +
                             QString::fromStdString(first->value(1).asText());

    // Two titles are clicked in turn, DESCRICAO then sequencial_linha. The expected statement
    // orders only by the last one, upper-cased and quoted.
    const ProgramRun run =
        dialogs({QStringLiteral("consult"), QStringLiteral("--sql"),
                 QStringLiteral("select sequencial_linha, descricao\nfrom zorva_ven.linha"), QStringLiteral("--title"),
                 QStringLiteral("DESCRICAO"), QStringLiteral("--title"), QStringLiteral("sequencial_linha")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each statement line is printed on its own, so the newline in --sql gives two lines. The
    // WHERE and ORDER BY markers follow, with the ORDER BY the workbench writes after the last
    // marker.
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({"SQL: select sequencial_linha, descricao", "SQL: from zorva_ven.linha",
                           "SQL: /* Clausula WHERE */", "SQL: /* Clausula ORDER BY */",
                           "SQL: ORDER BY \"SEQUENCIAL_LINHA\"", "FIRST: " + firstRow}));

    // For a missing table, the run shows the database's message first, still prints the statement,
    // and exits 1.
    const ProgramRun refused = dialogs(
        {QStringLiteral("consult"), QStringLiteral("--sql"), QStringLiteral("select * from zorva_ven.nao_existe")});
    EXPECT_EQ(refused.exitCode, 1) << "a statement the database refuses is no success";
    EXPECT_TRUE(refused.out.startsWith(QStringLiteral("MESSAGE: "))) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(QStringLiteral("SQL: select * from zorva_ven.nao_existe\n")));
}

TEST(DialogsWorkbench, ExportSavesTheRowsOrAListAndFailsLoudly)
{
    // order by 1 fixes the row order by the line code for both files.
    const QString sql = QStringLiteral("select sequencial_linha, descricao from zorva_ven.linha order by 1");
    const QString xlsx = database().dir.filePath(QStringLiteral("linhas.xlsx"));
    const ProgramRun spreadsheet =
        dialogs({QStringLiteral("export"), QStringLiteral("--sql"), sql, QStringLiteral("--xlsx"), xlsx});
    EXPECT_EQ(spreadsheet.exitCode, 0) << spreadsheet.err.toStdString();
    EXPECT_EQ(spreadsheet.out,
              QStringLiteral("MESSAGE: Exportação concluída! \nMESSAGE: Deseja visualizar a planilha?\n"));
    // Row 1 holds the headers, upper-cased from the lowercase select. Row 2, column 1 holds the
    // first code, stored as a number ("n") and not as text.
    const auto sheets = test::readXlsx(xlsx);
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(sheets[0].cell(1, 2).value.toString(), QStringLiteral("DESCRICAO"));
    EXPECT_EQ(sheets[0].cell(2, 1).type, QStringLiteral("n"));
    // More than the header row means at least one line was exported.
    EXPECT_GT(sheets[0].rowCount(), 1);

    // ".pdf" appended; the second run is asked about replacing it and told no.
    const QString pdf = database().dir.filePath(QStringLiteral("linhas"));
    // Both runs use the same arguments, so the second finds linhas.pdf already in place.
    const QStringList pdfArgs{QStringLiteral("export"), QStringLiteral("--sql"), sql, QStringLiteral("--pdf"), pdf};
    const ProgramRun list = dialogs(pdfArgs);
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_EQ(list.out, QStringLiteral("MESSAGE: Relatório exportado com sucesso\n"));
    EXPECT_TRUE(test::pdfText(pdf + QStringLiteral(".pdf")).contains(QStringLiteral("DESCRICAO")));
    // Cut to 10 bytes so that an overwrite, which would write a full report again, would show in
    // the size.
    QFile::resize(pdf + QStringLiteral(".pdf"), 10);
    // --answer no replies to the replace question, so the file must keep its 10 bytes.
    const ProgramRun declined = dialogs(pdfArgs + QStringList{QStringLiteral("--answer"), QStringLiteral("no")});
    EXPECT_EQ(declined.exitCode, 0) << declined.err.toStdString();
    EXPECT_EQ(declined.out, QStringLiteral("MESSAGE: O Arquivo informado já existe. \n"
                                           "MESSAGE: Deseja sobrescrever o arquivo existente?\n"));
    EXPECT_EQ(QFileInfo(pdf + QStringLiteral(".pdf")).size(), 10);

    // A file in a folder that does not exist. Each format must exit 1, not the 2 of refused input,
    // and show a message.
    const QString missing = database().dir.filePath(QStringLiteral("nao-existe/linhas"));
    for (const char* format : {"--xlsx", "--pdf"}) {
        const ProgramRun failed =
            dialogs({QStringLiteral("export"), QStringLiteral("--sql"), sql, QString::fromLatin1(format), missing});
        EXPECT_EQ(failed.exitCode, 1) << format;
        EXPECT_TRUE(failed.out.startsWith(QStringLiteral("MESSAGE: "))) << failed.out.toStdString();
        // The real cause beside the fixed message.
        EXPECT_TRUE((failed.out + failed.err).contains(QStringLiteral("the folder does not exist")))
            << failed.err.toStdString();
    }
}

TEST(DialogsWorkbench, BadInputIsRefusedWithAMessage)
{
    // Each case pairs arguments with a piece of the expected stderr text. 31/02/2030 fails as a
    // date because February has no 31st, and /dev/null exists but is not a regular file.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"post", "1", "31/02/2030"}, "not a date (dd/mm/yyyy): 31/02/2030"},
        {{"post", "1"}, "give COMPANY and DATE"},
        {{"error"}, "give the failure's TEXT"},
        {{"consult"}, "give the statement with --sql"},
        {{"consult", "--sql", "select 1 x from dual", "--title", "Y"}, "the statement has no column Y"},
        {{"export", "--sql", "select 1 x from dual"}, "give the file with --xlsx or --pdf"},
        {{"export", "--sql", "select 1 x from dual", "--xlsx", "a", "--pdf", "b"}, "give one of --xlsx and --pdf"},
        {{"export", "--xlsx", "a"}, "give the statement with --sql"},
        {{"export", "--sql", "select 1 x from dual", "--xlsx", "a", "--answer", "maybe"}, "--answer is yes or no"},
        {{"search", "--dialog", "7", "--sql", "select 1 x from dual", "--ok"}, "--dialog must be 1, 2, 5 or report"},
        {{"search", "--dialog", "5", "--sql", "select 1 x from dual", "--operator", "LIKE", "--ok"},
         "unknown operator LIKE"},
        {{"search", "--dialog", "5", "--sql", "select 1 x from dual"}, "give one of --ok and --cancel"},
        {{"search", "--dialog", "5", "--sql", "select 1 x, 2 y from dual", "--column", "Z", "--ok"},
         "the dialog offers no column Z"},
        {{"post", "1", "10/05/2030", "--pdf", "/dev/null"}, "--pdf: /dev/null: exists and is not a regular file"},
        {{"error", "ORA-00001", "--copy", "/dev/null"}, "--copy: /dev/null: exists and is not a regular file"},
        {{"export", "--sql", "select 1 x from dual", "--xlsx", "/dev/null"}, "--xlsx: /dev/null: exists"},
        {{"nothing"}, "unknown command nothing"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = dialogs(c.args);
        // Every refusal exits 2, unlike the 1 of a command that fails while running.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    // --help goes through runProgram rather than dialogs, so it has no --db or --batch. It still
    // exits 0 and prints the usage of post.
    const ProgramRun help = runProgram(QStringLiteral("zorva-dialogs"), {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("post COMPANY DATE [--pdf FILE]")));
}

// Every file a command writes goes through one check: a link (even the user's own, even a
// dangling one) or a read-only file at the target is refused and left as it was.
TEST(DialogsWorkbench, LinksAndReadOnlyFilesAreRefusedByEveryWriter)
{
    // Each planting is tried against each of the four writing commands, 3 × 4 = 12 runs, every one
    // from a fresh state.
    const QString folder = database().dir.filePath(QStringLiteral("targets"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file the link points at. Its 6 bytes must survive every run, which shows the link was
    // not followed.
    const QString victim = folder + QStringLiteral("/victim.txt");
    const QString target = folder + QStringLiteral("/target.out");
    const QString pdfTarget = target + QStringLiteral(".pdf");  // export --pdf adds the suffix
    const struct {
        const char* kind;
        std::function<void(const QString&)> plant;
        const char* refusal;
    } targets[] = {
        {"link", [&](const QString& at) { QFile::link(victim, at); }, "symbolic link"},
        {"dangling link", [&](const QString& at) { QFile::link(folder + QStringLiteral("/none"), at); },
         "symbolic link"},
        {"read-only file",
         [](const QString& at) {
             // An ASSERT that fails inside this lambda returns only from the lambda, not from the
             // test.
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("old");
             file.close();
             // Owner read only. The 3 bytes of "old" must still be the size after the refused run.
             QFile::setPermissions(at, QFile::ReadOwner);
         },
         "read-only"},
    };
    const QStringList commands[] = {
        {QStringLiteral("error"), QStringLiteral("ORA-00001"), QStringLiteral("--copy"), target},
        {QStringLiteral("post"), QStringLiteral("1"), QStringLiteral("10/05/2030"), QStringLiteral("--pdf"), target},
        {QStringLiteral("export"), QStringLiteral("--sql"), QStringLiteral("select 1 x from dual"),
         QStringLiteral("--xlsx"), target},
        {QStringLiteral("export"), QStringLiteral("--sql"), QStringLiteral("select 1 x from dual"),
         QStringLiteral("--pdf"), target},
    };
    for (const auto& t : targets) {
        for (const QStringList& command : commands) {
            // The file is planted where the command will actually write.
            const QString at = command.contains(QStringLiteral("export")) && command.contains(QStringLiteral("--pdf"))
                                   ? pdfTarget
                                   : target;
            SCOPED_TRACE(std::string(t.kind) + ": " + command.join(u' ').toStdString());
            // Removes what the previous round planted, under both names, so each round starts with
            // nothing at the target.
            QFile::remove(target);
            QFile::remove(pdfTarget);
            // Rewritten every round so the size check always compares against exactly 6 bytes.
            QFile victimFile(victim);
            ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            victimFile.write("victim");
            victimFile.close();
            t.plant(at);
            const QFileInfo before(at);
            const ProgramRun run = dialogs(command);
            EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(t.refusal))) << run.err.toStdString();
            // Nothing at the target may change: a link stays a link, and the size stays what it
            // was before the run.
            EXPECT_EQ(QFileInfo(at).isSymLink(), before.isSymLink());
            EXPECT_EQ(QFileInfo(at).size(), before.size());
            EXPECT_EQ(QFileInfo(victim).size(), 6);
            // Writing through the dangling link must not create the file it names.
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/none")));
            // Gives the owner write permission back, so a read-only file planted this round does
            // not stay read-only.
            QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

// Two rows without a table of their own: the words searched for are in them.
const QString kTwoNames = QStringLiteral("select 1 codigo, 'D''ÁGUA FRIGORÍFICO' nome, 1 ativo from dual"
                                         " union all select 2, 'ESPERANÇA CARNES', 0 from dual");

TEST(DialogsWorkbench, SearchDrivesEachDialogAndPrintsRowsAndResult)
{
    // RESULT is the code of the row picked with --ok, or NULL after --cancel or when nothing
    // matched. "d'água" in lowercase still finds the upper-case name with its doubled SQL quote.
    // The hostile word is one more word to match, so it finds neither row.
    const struct {
        QStringList args;
        const char* out;
    } cases[] = {
        // The single-row pick closes dialog 5 with the row found by a word with a quote.
        {{"--dialog", "5", "--column", "NOME", "--word", "d'água", "--ok"},
         "ROWS: 1\nFIRST: 1\tD'ÁGUA FRIGORÍFICO\t1\nRESULT: 1\n"},
        // A hostile word is only a word: nothing matches it.
        {{"--dialog", "5", "--column", "NOME", "--word", "x' or 'a'='a", "--ok"}, "ROWS: 0\nRESULT: NULL\n"},
        {{"--dialog", "2", "--column", "NOME", "--operator", "Iniciado", "--case", "lower", "--word", "esperança",
          "--cancel"},
         "ROWS: 1\nFIRST: 2\tESPERANÇA CARNES\t0\nRESULT: NULL\n"},
        {{"--dialog", "5", "--title", "NOME", "--title", "CODIGO", "--ok"},
         "ROWS: 2\nFIRST: 1\tD'ÁGUA FRIGORÍFICO\t1\nRESULT: 1\n"},
        // Neither status box: the message, and the rows of the show stay.
        {{"--dialog", "report", "--status", "none", "--ok"},
         "MESSAGE: Informe uma das situações, \"Ativo\" ou \"Inativo\" !\nROWS: 1\nFIRST: 1\tD'ÁGUA FRIGORÍFICO\n"
         "RESULT: 1\n"},
        {{"--dialog", "report", "--status", "both", "--ok"}, "ROWS: 2\nFIRST: 1\tD'ÁGUA FRIGORÍFICO\nRESULT: 1\n"},
    };
    for (const auto& c : cases) {
        // The command and the statement come first, and the case's own options follow them.
        const ProgramRun run = dialogs(QStringList{"search", "--sql", kTwoNames} + c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(c.out)) << c.args.join(' ').toStdString();
    }
}

TEST(DialogsWorkbench, SearchOfDialogOneFeedsTheWordSearchParameter)
{
    // Dialog 1 passes the word and the Finalizado operator to the statement through :WordSearch.
    // Only ESPERANÇA CARNES passes, so its code 2 is the result.
    const ProgramRun run = dialogs({"search", "--dialog", "1", "--sql",
                                    "select * from (" + kTwoNames + ") where upper(nome) like :WordSearch",
                                    "--operator", "Finalizado", "--word", "carnes", "--ok"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("ROWS: 1\nFIRST: 2\tESPERANÇA CARNES\t0\nRESULT: 2\n"));
}

TEST(DialogsWorkbench, SearchOverAStatementTheDatabaseRefusesShowsTheErrorAndFails)
{
    // For both dialog 5 and the report dialog, a refused statement exits 1 with the message first,
    // even with --ok given.
    for (const char* dialog : {"5", "report"}) {
        const ProgramRun run =
            dialogs({"search", "--dialog", dialog, "--sql", "select * from zorva_ven.nao_existe", "--ok"});
        EXPECT_EQ(run.exitCode, 1) << dialog;
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("MESSAGE: "))) << run.out.toStdString();
    }
}

// Four desks at once, each its own process on the same database: two print the forecast,
// one posts a day with inconsistencies (its list is its own), one searches. Each gets what
// it would get alone: no lock error, the same report twice, the posting's own list.
TEST(Desks, FourProcessesAtOnceEachGetWhatItWouldAlone)
{
    const QString folder = database().folder;
    const QString first = database().dir.filePath(QStringLiteral("desk1.pdf"));
    const QString second = database().dir.filePath(QStringLiteral("desk2.pdf"));
    const QString listing = database().dir.filePath(QStringLiteral("desk3.pdf"));
    const QStringList forecast = {"--db", folder, "--batch", "--type", "A", "--from", "01/01/2024", "--to",
                                  "31/12/2024", "--invoiced", "--pdf"};
    // The results come back in the order given, so index 2 is the posting and index 3 the search.
    const std::vector<ProgramRun> runs = runProgramsAtOnce({
        {QStringLiteral("zorva-host"), forecast + QStringList{first}},
        {QStringLiteral("zorva-host"), forecast + QStringList{second}},
        {QStringLiteral("zorva-dialogs"), {"--db", folder, "--batch", "post", "1", "10/05/2030", "--pdf", listing}},
        {QStringLiteral("zorva-dialogs"),
         {"--db", folder, "--batch", "search", "--sql", kTwoNames, "--dialog", "5", "--title", "NOME", "--ok"}},
    });
    for (const ProgramRun& run : runs)
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Strips "Emissão:" and the two words after it, the only part expected to differ between the
    // two prints.
    const auto report = [](const QString& pdf) {  // without the minute it was printed
        return test::pdfText(pdf).remove(QRegularExpression(QStringLiteral("Emissão: \\S+ \\S+")));
    };
    // Non-empty first, so two empty texts cannot pass as equal.
    EXPECT_FALSE(report(first).isEmpty());
    EXPECT_EQ(report(first), report(second));
    // Still two rows: document 90004 of the printing test lies on 10/06/2030, another day.
    EXPECT_TRUE(runs[2].out.startsWith(QStringLiteral("ROWS: 2\n"))) << runs[2].out.toStdString();
    // The same text a lone dialog 5 search over both rows prints.
    EXPECT_EQ(runs[3].out, QStringLiteral("ROWS: 2\nFIRST: 1\tD'ÁGUA FRIGORÍFICO\t1\nRESULT: 1\n"));
}

}  // namespace zorva::host
