// The in-process spreadsheet application: made by name, saved through the writer.

#include <testing/TempFolder.h>
#include <testing/Xlsx.h>

#include <xlsx/SpreadsheetApplication.h>
#include <xlsx/XlsxWriter.h>

#include <gtest/gtest.h>

namespace {

using namespace zorva;

TEST(SpreadsheetApplication, SavesItsCellsAndColumnWidthsAsXlsx)
{
    test::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "app.xlsx").string());
    auto app = xlsx::createSpreadsheetApplication(QStringLiteral("Excel.Application"));
    EXPECT_EQ(app->WorkbookCount(), 0);
    xlsx::SpreadsheetWorkbook& book = app->AddWorkbook();
    ASSERT_EQ(book.WorksheetCount(), 1);
    xlsx::SpreadsheetSheet& sheet = book.Worksheets(1);
    EXPECT_EQ(sheet.ColumnWidth(2), xlsx::SpreadsheetSheet::kDefaultColumnWidth);
    sheet.SetColumnWidth(2, 15);
    // Written out of order: the application keeps them until it saves.
    sheet.SetCell(3, 1, 1.5);
    sheet.SetCell(1, 2, QStringLiteral("007"));
    sheet.SetCell(2, 1, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    sheet.SetCell(2, 2, xlsx::CellValue{});
    EXPECT_THROW(book.Worksheets(2), std::out_of_range);
    EXPECT_THROW(sheet.SetCell(0, 1, 1.0), std::out_of_range);
    book.SaveAs(file);
    app->Quit();
    EXPECT_TRUE(app->HasQuit());
    EXPECT_EQ(app->WorkbookCount(), 0);

    const auto sheets = test::readXlsx(file);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Sheet1"));
    EXPECT_EQ(sheets[0].cell(1, 2).value.toString(), QStringLiteral("007"));
    EXPECT_EQ(sheets[0].cell(2, 1).type, QStringLiteral("d"));
    EXPECT_EQ(sheets[0].cell(2, 2).type, QStringLiteral("empty"));
    EXPECT_EQ(sheets[0].cell(3, 1).value.toDouble(), 1.5);
    EXPECT_TRUE(sheets[0].widths.count(QStringLiteral("B")));
}

TEST(SpreadsheetApplication, IsMadeFreshByNameAndOtherNamesCanBeRegistered)
{
    auto first = xlsx::createSpreadsheetApplication(QStringLiteral("Excel.Application"));
    auto second = xlsx::createSpreadsheetApplication(QStringLiteral("Excel.Application"));
    EXPECT_NE(first, second);
    EXPECT_THROW(xlsx::createSpreadsheetApplication(QStringLiteral("Nothing.Application")), std::runtime_error);

    auto shared = std::make_shared<xlsx::SpreadsheetApplication>();
    xlsx::registerSpreadsheetApplication(QStringLiteral("Test.Application"), [shared] { return shared; });
    EXPECT_EQ(xlsx::createSpreadsheetApplication(QStringLiteral("Test.Application")), shared);
    xlsx::registerSpreadsheetApplication(QStringLiteral("Test.Application"), {});
    EXPECT_THROW(xlsx::createSpreadsheetApplication(QStringLiteral("Test.Application")), std::runtime_error);
}

}  // namespace
