// Printing on a real print queue: a CUPS server of the test's own with a cups-pdf queue, reached
// through Qt's CUPS support as any installed printer would be.

#include "CupsServer.h"
#include "DeviceFixture.h"

#include "report/MemoryPipeline.h"
#include "report/PrinterDevice.h"
#include "report/Report.h"
#include "report/ScriptedPrintDialogRunner.h"

#include <testing/Pdf.h>

#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace zorva::report::testing {
namespace {

// Remembers the printer the dialog was opened on, then answers as the script says.
class WatchingRunner final : public PrintDialogRunner {
public:
    bool run(QPrinter& printer, const PrintDialogRequest& request, QWidget* parent) override
    {
        offered = printer.printerName();
        return script.run(printer, request, parent);
    }

    ScriptedPrintDialogRunner script;
    QString offered;
};

TEST(CupsPrintTest, TheReportReachesTheDefaultQueueNamedAfterItWithItsCopiesAndPageRange)
{
    ensureApplication();
    const CupsServer server;  // before Qt asks CUPS anything: the address is read once
    if (!server.unavailable().isEmpty())
        GTEST_SKIP() << "no CUPS server for the test: " << server.unavailable().toStdString();

    MemoryPipeline rows(QStringLiteral("plRows"), {QStringLiteral("N")});
    for (int row = 1; row <= 60; ++row)
        rows.addRow({FieldValue::text(QStringLiteral("Cliente João %1").arg(row, 3, 10, QLatin1Char('0')))});
    Report report;
    report.documentName = QStringLiteral("Previsão de Embarque");
    report.pipeline = &rows;
    report.detail().height = 10;
    auto& name = report.detail().add<DBText>(QStringLiteral("txtName"), 10, 0, 80, 0);
    name.column = QStringLiteral("N");
    const auto document = report.generate();
    ASSERT_EQ(document->pageCount(), 3);

    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(server.queue())) << "the dialog lists the queue";
    auto runner = std::make_shared<WatchingRunner>();
    runner->script.enqueue(PrintChoice{.fromPage = 2, .toPage = 3, .copies = 2});
    PrintDialogRunner::install(runner);
    const bool printed = PrinterDevice::print(*document);
    PrintDialogRunner::install(nullptr);
    ASSERT_TRUE(printed);
    EXPECT_EQ(runner->offered, server.queue()) << "the default queue is selected";

    const QString pdf = server.waitForOutput(60);
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing; page log: " << server.pageLog().toStdString();
    // Qt sends pages 2 and 3 once with the job's copies; the server's filters make the copies.
    EXPECT_EQ(test::pdfPageCount(pdf), 4);
    const QString text = test::pdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("Cliente João 001"))) << "page 1 is out of the range";
    EXPECT_TRUE(text.contains(QStringLiteral("Cliente João 030"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Cliente João 060"))) << text.toStdString();
    const QStringList job = server.pageLog().trimmed().split(QLatin1Char('|'));
    ASSERT_EQ(job.size(), 4) << server.pageLog().toStdString();
    EXPECT_EQ(job[1], QStringLiteral("Previsão de Embarque")) << "the job is named after the report";
    EXPECT_EQ(job[2], QStringLiteral("2")) << "copies";
}

}  // namespace
}  // namespace zorva::report::testing
