// The forecast through the sample host's batch mode, end to end: a generated ERP database,
// the real zorva-host loading the real module, the PDF read back with pdftotext, and its
// figures checked against figures computed item by item from the raw rows.

#include "ForecastFigures.h"
#include "PrintedForecast.h"
#include "ProgramRun.h"
#include "SampleRows.h"
#include "ServerEngine.h"

#include <core/DayNumber.h>
#include <erpdb/Calendar.h>
#include <erpdb/Installation.h>
#include <erpdb/SampleData.h>
#include <testing/ErpInstallation.h>
#include <testing/Pdf.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>

namespace zorva::host {

namespace {

using namespace zorva;

// Converts dd/MM/yyyy text into the day number ForecastFilter uses, so the filter's period matches
// the period passed to the host.
double dayNumber(const QString& ddmmyyyy)
{
    return core::dayNumber(QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")));
}

// A printed figure is the computed one rounded to the printed decimals (either way at a tie).
testing::AssertionResult printedAs(double printed, double computed, int decimals)
{
    // Allows half a unit of the last printed decimal, plus 1e-6 for double error. With 3 decimals,
    // a printed 1.235 accepts computed values from about 1.2345 to 1.2355, so a tie rounded either
    // way passes.
    const double half = 0.5 * std::pow(10.0, -decimals);
    if (std::abs(printed - computed) <= half + 1e-6)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::setprecision(15) << "printed " << printed << ", computed " << computed;
}

// A sample company group of 300 orders around a fixed day, generated once for all tests,
// with a user CONSULTA who may work with company 1 only.
struct Sample {
    // The fixed seed and reference day make each run generate the same 300 orders. CONSULTA is
    // added with a fresh password, on the test server when server was set and otherwise directly
    // in the installation folder. The raw rows are read after that.
    Sample()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        erpdb::SampleOptions options;
        options.seed = 11;
        options.orders = 300;
        options.referenceDay = erpdb::parseDateTime("15/03/2024");
        erpdb::generateSampleData(erp.folder(), options);
        restrictedPassword = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // folder starts as the installation's folder and becomes whatever siteOnTestEngine returns
        // for it, possibly setting server as well.
        folder = siteOnTestEngine(folder, server);
        if (server) {
            server->addUser("CONSULTA", restrictedPassword.toStdString());
            server->grantCompany("CONSULTA", 1);
        } else {
            erpdb::Installation::addUser(erp.folder(), "CONSULTA", restrictedPassword.toStdString());
            erpdb::Installation::grantCompany(erp.folder(), "CONSULTA", 1);
        }
        rows = SampleRows::read(erp.folder());
    }

    // Members are initialised in declaration order, so erp exists before folder's initialiser
    // calls erp.qtFolder().
    test::ErpInstallation erp;
    QString folder = erp.qtFolder();
    std::unique_ptr<test::ServerSite> server;
    // Every test writes its PDFs here, and the folder lives as long as the shared Sample.
    QTemporaryDir dir;  // the PDFs
    QString restrictedPassword;
    SampleRows rows;
};

// A function-local static is built on first use and shared by every test, so the data is generated
// only once. If the constructor throws, the calling test fails and the next call tries again.
const Sample& sample()
{
    static const Sample s;
    return s;
}

ProgramRun runHost(const QStringList& args)
{
    return runProgram(QStringLiteral("zorva-host"), args);
}

// One batch run that must print, and the figures computed for the same filter.
struct PrintedRun {
    PrintedForecast printed;
    ForecastFigures figures;
};

// Appends the database, batch mode and PDF path to args and runs the host. A non-zero exit throws
// with the host's stderr; only a successful run goes on to read the PDF.
std::unique_ptr<PrintedRun> printReport(const QString& name, QStringList args, ForecastFilter filter)
{
    const QString pdf = sample().dir.filePath(name + QStringLiteral(".pdf"));
    args << QStringLiteral("--db") << sample().folder << QStringLiteral("--batch") << QStringLiteral("--pdf") << pdf;
    const ProgramRun run = runHost(args);
    if (run.exitCode != 0)
        throw std::runtime_error("zorva-host failed (" + std::to_string(run.exitCode) + "): " + run.err.toStdString());
    // The day is taken from the ERP's local clock as a whole day number, so label ages are counted
    // from the same day the host uses.
    filter.today = std::floor(erpdb::localNow().days);
    // ForecastFigures is built here, so a domain_error from a division by zero fails the test that
    // first asked for this run.
    return std::make_unique<PrintedRun>(PrintedRun{PrintedForecast::read(pdf), ForecastFigures(sample().rows, filter)});
}

// Type A over two months that hold most orders, every company, invoiced orders included,
// the period on the delivery date.
const PrintedRun& analytic()
{
    // Built once for every test that uses it. The filter mirrors the arguments: company 0, the
    // same period and invoiced orders. shipmentDate and line keep their defaults because neither
    // --shipment-date nor --line is passed.
    static const auto run =
        printReport(QStringLiteral("analytic"),
                    {"--type", "A", "--from", "01/02/2024", "--to", "31/03/2024", "--company", "0", "--invoiced"},
                    {.company = 0, .from = dayNumber("01/02/2024"), .to = dayNumber("31/03/2024"), .invoiced = true});
    return *run;
}

// Type S for company 1 as a user who may work with it only: open orders, the period on
// the forecast shipment date.
const PrintedRun& synthetic()
{
    // The filter carries no user; the restricted login only has to admit company 1 for the printed
    // figures to match the computed ones.
    static const auto run = printReport(
        QStringLiteral("synthetic"),
        {"--type", "S", "--from", "01/03/2024", "--to", "15/04/2024", "--company", "1", "--shipment-date", "--user",
         "CONSULTA", "--password", sample().restrictedPassword},
        {.company = 1, .from = dayNumber("01/03/2024"), .to = dayNumber("15/04/2024"), .shipmentDate = true});
    return *run;
}

// Rows are compared by position, so the printed summary must list products in ascending code
// order, as m_products does. Each row's pieces are compared after rounding, and the total pieces
// against the sum of those rounded rows rather than the rounded sum.
TEST(HostBatchForecastTest, AnalyticSummaryPrintsEveryProductWithItsPiecesAndWeight)
{
    const PrintedRun& run = analytic();
    const auto& products = run.figures.products();
    // Fails early if 150 or fewer orders have counted items.
    ASSERT_GT(run.figures.orderFooters().size(), 150u) << "the period should hold most of the 300 orders";
    EXPECT_TRUE(run.printed.text().contains(QStringLiteral("Período: 01/02/2024 a 31/03/2024")));

    // ASSERT rather than EXPECT, so the loop never indexes past the shorter list.
    ASSERT_EQ(run.printed.summary().size(), products.size());
    double pieces = 0, weight = 0;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& row = run.printed.summary()[i];
        const ProductFigures& p = products[i];
        SCOPED_TRACE(p.code);
        EXPECT_EQ(row.code, p.code);
        EXPECT_EQ(row.description, QString::fromStdString(p.description));
        ASSERT_EQ(row.numbers.size(), 2u);
        EXPECT_TRUE(printedAs(row.numbers[0], std::round(p.ordered.pieces), 0));
        EXPECT_TRUE(printedAs(row.numbers[1], p.ordered.weight, 3));
        pieces += std::round(p.ordered.pieces);
        weight += p.ordered.weight;
    }
    ASSERT_EQ(run.printed.summaryTotal().size(), 2u);
    EXPECT_TRUE(printedAs(run.printed.summaryTotal()[0], pieces, 0));
    EXPECT_TRUE(printedAs(run.printed.summaryTotal()[1], weight, 3));
}

// The footers print the database's window sums: per order, per load list over the whole
// result (orders without one share a single total), per exact shipment date and time.
TEST(HostBatchForecastTest, AnalyticFootersPrintTheOrderLoadListAndShipmentDateTotals)
{
    // Each footer list is compared position by position, so the count and the order of group ends
    // must both match the walk in addFooters.
    const PrintedRun& run = analytic();

    const auto& orders = run.figures.orderFooters();
    ASSERT_EQ(run.printed.orderFooters().size(), orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE("order footer " + std::to_string(i));
        EXPECT_TRUE(printedAs(run.printed.orderFooters()[i].at(0), orders[i].pieces, 0));
        EXPECT_TRUE(printedAs(run.printed.orderFooters()[i].at(1), orders[i].weight, 3));
    }

    const auto& loadLists = run.figures.loadListFooters();
    ASSERT_EQ(run.printed.loadListFooters().size(), loadLists.size());
    for (std::size_t i = 0; i < loadLists.size(); ++i)
        EXPECT_TRUE(printedAs(run.printed.loadListFooters()[i], loadLists[i], 3)) << "load list footer " << i;

    const auto& dates = run.figures.shipmentDateFooters();
    ASSERT_EQ(run.printed.shipmentDateFooters().size(), dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        SCOPED_TRACE("shipment date footer " + std::to_string(i));
        EXPECT_TRUE(printedAs(run.printed.shipmentDateFooters()[i].at(0), dates[i].pieces, 0));
        EXPECT_TRUE(printedAs(run.printed.shipmentDateFooters()[i].at(1), dates[i].weight, 3));
    }
}

// Each row has six numbers: pieces, weight, unit value to 4 decimals, value to 2, stock pieces and
// stock weight. The value total adds the exact cents of each product, converted to currency.
TEST(HostBatchForecastTest, SyntheticSummaryPrintsValuesAndStockOfTheChosenCompany)
{
    const PrintedRun& run = synthetic();
    const auto& products = run.figures.products();
    ASSERT_GT(products.size(), 20u) << "the period should hold orders of many products";

    ASSERT_EQ(run.printed.summary().size(), products.size());
    double pieces = 0, weight = 0, value = 0, stockPieces = 0, stockWeight = 0;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& row = run.printed.summary()[i];
        const ProductFigures& p = products[i];
        SCOPED_TRACE(p.code);
        EXPECT_EQ(row.code, p.code);
        ASSERT_EQ(row.numbers.size(), 6u);
        EXPECT_TRUE(printedAs(row.numbers[0], std::round(p.ordered.pieces), 0));
        EXPECT_TRUE(printedAs(row.numbers[1], p.ordered.weight, 3));
        EXPECT_TRUE(printedAs(row.numbers[2], p.unitValue, 4));
        EXPECT_TRUE(printedAs(row.numbers[3], static_cast<double>(p.valueCents) / 100, 2));
        EXPECT_TRUE(printedAs(row.numbers[4], p.stock.pieces, 0));
        EXPECT_TRUE(printedAs(row.numbers[5], p.stock.weight, 3));
        pieces += std::round(p.ordered.pieces);
        weight += p.ordered.weight;
        value += static_cast<double>(p.valueCents) / 100;
        stockPieces += p.stock.pieces;
        stockWeight += p.stock.weight;
    }
    const auto& total = run.printed.summaryTotal();
    // The total row has five numbers and no unit value.
    ASSERT_EQ(total.size(), 5u);
    EXPECT_TRUE(printedAs(total[0], pieces, 0));
    EXPECT_TRUE(printedAs(total[1], weight, 3));
    EXPECT_TRUE(printedAs(total[2], value, 2));
    EXPECT_TRUE(printedAs(total[3], stockPieces, 0));
    EXPECT_TRUE(printedAs(total[4], stockWeight, 3));
}

// Batch runs that print nothing end with the reason on stderr, a non-zero exit code and
// no PDF file.
TEST(HostBatchForecastTest, RunsThatCannotPrintSayWhyAndWriteNoFile)
{
    // A folder with no database in it, for the case that expects a connection error.
    const QString empty = sample().dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const QString database = sample().folder;
    // The file holds the restricted password followed by a newline, for the case that reads the
    // password from a file.
    const QString passwordFile = sample().dir.filePath(QStringLiteral("consulta.password"));
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sample().restrictedPassword.toUtf8() + "\n");
    file.close();
    // The cases expect exit code 2 for an impossible date and for a company that is not a whole
    // number, and 1 for the others.
    const struct {
        const char* name;
        QStringList args;
        const char* pdf;  // in the temporary folder
        int exitCode;
        const char* message;
    } cases[] = {
        {"period without orders",
         {"--db", database, "--from", "01/01/2020", "--to", "31/01/2020"},
         "none.pdf",
         1,
         "Não há dados!"},
        {"product line without orders",
         {"--db", database, "--from", "01/02/2024", "--to", "31/03/2024", "--line", "99"},
         "none.pdf",
         1,
         "Não há dados!"},
        {"reversed period",
         {"--db", database, "--from", "31/03/2024", "--to", "01/02/2024"},
         "none.pdf",
         1,
         "Data inicial não pode ser maior que a final!"},
        {"impossible date",
         {"--db", database, "--from", "30/02/2024", "--to", "31/03/2024"},
         "none.pdf",
         2,
         "not a date (dd/mm/yyyy): 30/02/2024"},
        {"PDF in a missing folder",
         {"--db", database, "--from", "01/02/2024", "--to", "31/03/2024"},
         "missing/forecast.pdf",
         1,
         "Não foi possível gravar o arquivo"},
        {"folder without a database",
         {"--db", empty, "--from", "01/02/2024", "--to", "31/03/2024"},
         "none.pdf",
         1,
         "ORA-12154"},
        {"company the user may not work with",
         {"--db", database, "--from", "01/02/2024", "--to", "31/03/2024", "--company", "2", "--user", "CONSULTA",
          "--password", sample().restrictedPassword},
         "none.pdf",
         1,
         "user CONSULTA may not work with company 2"},
        {"every company for a user of some",
         {"--db", database, "--from", "01/02/2024", "--to", "31/03/2024", "--company", "0", "--user", "CONSULTA",
          "--password", sample().restrictedPassword},
         "none.pdf",
         1,
         "user CONSULTA may not work with every company"},
        {"password from a file",
         {"--db", database, "--from", "01/02/2024", "--to", "31/03/2024", "--company", "2", "--user", "CONSULTA",
          "--password-file", passwordFile},
         "none.pdf",
         1,
         "user CONSULTA may not work with company 2"},
        {"company that is not a whole number",
         {"--db", database, "--from", "01/02/2024", "--to", "31/03/2024", "--company", "1.5"},
         "none.pdf",
         2,
         "--company expects a whole number"},
    };
    // Each case adds batch mode, type A and its PDF path. It then checks the exit code, the
    // message on stderr, that stdout has no "PDF written", and that no file exists. Sharing
    // none.pdf works only because every case expects no file to appear.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = sample().dir.filePath(QString::fromLatin1(c.pdf));
        const ProgramRun run = runHost(QStringList(c.args) << "--batch"
                                                           << "--type"
                                                           << "A"
                                                           << "--pdf" << pdf);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("PDF written"))) << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// The PDF replaces only a regular file the user may write: a device, a folder, a link or a
// read-only file at its path is left alone.
TEST(HostBatchForecastTest, APdfPathThatIsNoWritableRegularFileIsRefused)
{
    // Creates a link to victim and a read-only copy of it, both six bytes long. Any existing link
    // or copy is removed first, so they can be created again.
    const QString link = sample().dir.filePath(QStringLiteral("link.pdf"));
    const QString readOnly = sample().dir.filePath(QStringLiteral("read-only.pdf"));
    const QString victim = sample().dir.filePath(QStringLiteral("victim.pdf"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("victim");
    }
    QFile::remove(link);
    QFile::link(victim, link);
    QFile::remove(readOnly);
    QFile::copy(victim, readOnly);
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const struct {
        QString target;
        const char* refusal;
    } cases[] = {
        {QStringLiteral("/dev/null"), "exists and is not a regular file"},
        {sample().dir.path(), "exists and is not a regular file"},
        {link, "symbolic link"},
        {readOnly, "read-only"},
    };
    // Every refused target is expected to end with exit code 2 and its reason on stderr.
    for (const auto& c : cases) {
        const ProgramRun run = runHost({"--db", sample().folder, "--batch", "--type", "A", "--from", "01/02/2024",
                                        "--to", "31/03/2024", "--pdf", c.target});
        EXPECT_EQ(run.exitCode, 2) << c.target.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.refusal))) << run.err.toStdString();
    }
    // Afterwards the link is still a link and both files still hold six bytes, so nothing was
    // written through the link or over the read-only file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(victim).size(), 6);
    EXPECT_EQ(QFileInfo(readOnly).size(), 6);
}

// --show (for screenshots) shows the filled-in window, then the preview of the report, each
// announced on stdout with its place on the screen, and prints nothing.
TEST(HostBatchForecastTest, ShowModeShowsTheWindowThenThePreviewAndPrintsNothing)
{
    // Expects exactly two non-empty lines on stdout, one per form shown, in the order given in
    // expected.
    const ProgramRun run = runHost({"--db", sample().folder, "--batch", "--type", "A", "--from", "01/02/2024", "--to",
                                    "31/03/2024", "--company", "0", "--show", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    // Each line names a form and its geometry as WIDTHxHEIGHT+X+Y, with a positive width and
    // height and offsets that may be negative.
    const QRegularExpression shown(QStringLiteral("^showing (\\w+) [1-9]\\d*x[1-9]\\d*\\+-?\\d+\\+-?\\d+$"));
    const QStringList expected = {QStringLiteral("F_RPrevisaoEmbarqueV2"), QStringLiteral("F_Preview")};
    for (int i = 0; i < 2; ++i) {
        const QRegularExpressionMatch match = shown.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1), expected[i]);
    }
    EXPECT_FALSE(run.out.contains(QStringLiteral("PDF written")));
}

// --find runs the preview's find bar through the whole report: one line per occurrence, in
// the order of the pages, as the printed report holds them; a text found nowhere says so.
TEST(HostBatchForecastTest, FindPrintsThePageOfEveryOccurrenceInOrder)
{
    const QStringList analyticArgs = {"--db",       sample().folder, "--batch",    "--type",    "A", "--from",
                                      "01/02/2024", "--to",          "31/03/2024", "--company", "0", "--invoiced"};
    // Calling analytic() ensures analytic.pdf has been written before its pages are read;
    // analyticArgs are the same arguments without --pdf.
    ASSERT_FALSE(analytic().printed.text().isEmpty());  // the PDF of these arguments is written
    const QStringList pages = test::pdfPages(sample().dir.filePath(QStringLiteral("analytic.pdf")));
    QStringList expected;
    for (int page = 0; page < pages.size(); ++page) {
        // Counts the occurrences of "total" on each page without regard to case, resuming five
        // characters after each match so matches cannot overlap. Each occurrence expects one line
        // with its 1-based page number.
        for (qsizetype at = pages[page].indexOf(QStringLiteral("total"), 0, Qt::CaseInsensitive); at >= 0;
             at = pages[page].indexOf(QStringLiteral("total"), at + 5, Qt::CaseInsensitive))
            expected << QStringLiteral("FOUND: %1").arg(page + 1);
    }
    ASSERT_GT(expected.size(), 1);

    // The mixed-case word checks that the find bar ignores case, as the count above does.
    const ProgramRun found = runHost(QStringList(analyticArgs) << "--find"
                                                               << "ToTaL");
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_EQ(found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);

    // A text found nowhere must give the single line "FOUND: none".
    const ProgramRun none = runHost(QStringList(analyticArgs) << "--find"
                                                              << "Joaquim Xavier de Nenhures");
    ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, QStringLiteral("FOUND: none\n"));
}

}  // namespace

}  // namespace zorva::host
