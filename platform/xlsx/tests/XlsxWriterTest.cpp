// The writer's files read back by an independent reader (openpyxl), and what a failure
// leaves behind.

#include <testing/FileSizeLimit.h>
#include <testing/TempFolder.h>
#include <testing/Xlsx.h>

#include <xlsx/XlsxWriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

using namespace zorva;

QString pathIn(const test::TempFolder& folder, const char* name)
{
    return QString::fromStdString((folder.path() / name).string());
}

QByteArray contentsOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Everything in the folder, hidden files included: a failure must leave no partial file.
QStringList filesIn(const test::TempFolder& folder)
{
    return QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files | QDir::Hidden);
}

TEST(XlsxWriter, CellsKeepTheirTypesAndDatesTheirFormat)
{
    test::TempFolder folder;
    const QString file = pathIn(folder, "cells.xlsx");
    xlsx::XlsxWriter writer(file);
    xlsx::Worksheet& sheet = writer.addWorksheet(QStringLiteral("Relatório"));
    sheet.writeText(0, 0, QStringLiteral("Descrição"));
    sheet.writeNumber(0, 1, 2.675);
    sheet.writeInteger(0, 2, 42);
    sheet.writeText(0, 3, QStringLiteral("007"));
    sheet.writeDate(1, 0, QDate(2024, 3, 15));
    sheet.writeDateTime(1, 1, QDateTime(QDate(2024, 3, 15), QTime(13, 45, 30)));
    sheet.writeDateTime(1, 2, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));  // midnight: a plain date
    sheet.writeDate(1, 3, QDate(1899, 12, 30));                             // before the spreadsheet's first day
    sheet.writeText(1, 4, QString());
    sheet.writeDate(2, 0, QDate(1900, 1, 1));  // the spreadsheet's day 1
    sheet.writeDate(2, 1, QDate(1900, 3, 1));  // past its phantom 29/02/1900
    sheet.writeText(2, 2,
                    QStringLiteral("a\x01"
                                   "b") +
                        QChar(0) + QStringLiteral("c"));
    sheet.setColumnWidth(0, 20);
    EXPECT_EQ(writer.addWorksheet().name(), QStringLiteral("Sheet2"));
    writer.close();

    const auto sheets = test::readXlsx(file);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(sheets[1].name, QStringLiteral("Sheet2"));
    EXPECT_EQ(sheets[1].rowCount(), 0);
    const test::XlsxSheet& s = sheets[0];
    test::expectCells(s, {
                             {1, 1, "s", QStringLiteral("Descrição"), "General"},
                             {1, 2, "n", 2.675, "General"},
                             {1, 3, "n", 42.0, "General"},
                             {1, 4, "s", QStringLiteral("007"), "General"},  // leading zeros kept
                             {2, 1, "d", QStringLiteral("2024-03-15T00:00:00"), "dd/mm/yyyy"},
                             {2, 2, "d", QStringLiteral("2024-03-15T13:45:30"), "dd/mm/yyyy hh:mm:ss"},
                             {2, 3, "d", QStringLiteral("2024-03-15T00:00:00"), "dd/mm/yyyy"},
                             {2, 4, "s", QStringLiteral("30/12/1899"), "General"},
                             {2, 5, "empty", QVariant(), "General"},
                             {3, 1, "d", QStringLiteral("1900-01-01T00:00:00"), "dd/mm/yyyy"},
                             {3, 2, "d", QStringLiteral("1900-03-01T00:00:00"), "dd/mm/yyyy"},
                             // Control characters as the format escapes them; nothing lost after a NUL.
                             {3, 3, "s", QStringLiteral("a_x0001_b_x0000_c"), "General"},
                         });
    ASSERT_TRUE(s.widths.count(QStringLiteral("A")));
    EXPECT_NEAR(s.widths.at(QStringLiteral("A")), 20.7, 0.1);  // stored with the cell padding
}

TEST(XlsxWriter, AFailedWriteLeavesTheOldFileAndNoPartialFile)
{
    test::TempFolder folder;
    const QString file = pathIn(folder, "old.xlsx");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous export");
    }
    const auto expectFailure = [&](const std::function<void(xlsx::XlsxWriter&)>& write, const char* reason) {
        SCOPED_TRACE(reason);
        {
            xlsx::XlsxWriter writer(file);
            EXPECT_THROW(write(writer), xlsx::XlsxError);
        }
        EXPECT_EQ(contentsOf(file), QByteArray("the previous export"));
        EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("old.xlsx")});
    };
    expectFailure([](xlsx::XlsxWriter& w) { w.addWorksheet().writeText(1, 0, QString(32768, QLatin1Char('x'))); },
                  "a text longer than a cell holds");
    expectFailure(
        [](xlsx::XlsxWriter& w) {
            xlsx::Worksheet& sheet = w.addWorksheet();
            sheet.writeNumber(5, 0, 1);
            sheet.writeNumber(4, 0, 1);
        },
        "a row above the last one written");
    expectFailure([](xlsx::XlsxWriter& w) { w.addWorksheet(QStringLiteral("a/b")); }, "a name no sheet may have");
    expectFailure([](xlsx::XlsxWriter&) { throw xlsx::XlsxError("the caller gave up"); }, "closed never");

    // The limit counts characters: accented text of 32767 characters is more bytes but fits.
    xlsx::XlsxWriter writer(file);
    writer.addWorksheet().writeText(0, 0, QString(32767, QChar(0x00E7)));
    writer.close();
    EXPECT_EQ(test::readXlsx(file)[0].cell(1, 1).value.toString().size(), 32767);
}

TEST(XlsxWriter, AMissingFolderFailsBeforeAnythingIsWritten)
{
    test::TempFolder folder;
    try {
        xlsx::XlsxWriter writer(pathIn(folder, "missing/report.xlsx"));
        ADD_FAILURE() << "no failure";
    } catch (const xlsx::XlsxError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("missing/report.xlsx: the folder does not exist"));
    }
}

TEST(XlsxWriter, ALinkAReadOnlyFileOrAFullDiskKeepsTheOldEntry)
{
    test::TempFolder folder;
    const QString elsewhere = pathIn(folder, "elsewhere.xlsx");
    const QString target = pathIn(folder, "report.xlsx");
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* reason;
        bool fullDisk = false;
    } cases[] = {
        {"the user's own link", [&] { QFile::link(elsewhere, target); }, "symbolic link"},
        {"a read-only file",
         [&] {
             QFile::copy(elsewhere, target);
             QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup);
         },
         "read-only"},
        {"a disk that fills up", [&] { QFile::copy(elsewhere, target); }, "cannot write the workbook", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        QFile::remove(elsewhere);
        {
            QFile other(elsewhere);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("the previous export");
        }
        c.prepare();
        const QFileInfo before(target);
        try {
            xlsx::XlsxWriter writer(target);
            writer.addWorksheet().writeText(0, 0, QStringLiteral("new export"));
            std::optional<test::FileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(1000);
            writer.close();
            ADD_FAILURE() << "written";
        } catch (const xlsx::XlsxError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.reason));
        }
        EXPECT_EQ(QFileInfo(target).isSymLink(), before.isSymLink());
        EXPECT_EQ(QFileInfo(target).permissions(), before.permissions());
        EXPECT_EQ(contentsOf(target), QByteArray("the previous export"));
        EXPECT_EQ(contentsOf(elsewhere), QByteArray("the previous export"));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(filesIn(folder).size(), 2) << filesIn(folder).join(u' ').toStdString();
    }
}

TEST(XlsxWriter, AnyNameTheFolderTakesCanBeWritten)
{
    test::TempFolder folder;
    const QString file = pathIn(folder, (std::string(250, 'r') + ".xlsx").c_str());
    xlsx::XlsxWriter writer(file);
    writer.addWorksheet().writeNumber(0, 0, 1);
    writer.close();
    EXPECT_EQ(test::readXlsx(file)[0].cell(1, 1).value.toDouble(), 1.0);
}

TEST(XlsxWriter, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes)
{
    test::TempFolder folder;
    const QString replaced = pathIn(folder, "replaced.xlsx");
    {
        QFile old(replaced);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    ::chmod(replaced.toLocal8Bit().constData(), 0640);
    const QString created = pathIn(folder, "created.xlsx");
    for (const QString& file : {replaced, created}) {
        xlsx::XlsxWriter writer(file);
        writer.addWorksheet().writeNumber(0, 0, 1);
        writer.close();
    }
    const auto modeOf = [](const QString& file) {
        struct stat info {};
        ::stat(file.toLocal8Bit().constData(), &info);
        return info.st_mode & 0777;
    };
    EXPECT_EQ(modeOf(replaced), 0640u);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(created), 0666u & ~mask);
    EXPECT_EQ(test::readXlsx(replaced)[0].cell(1, 1).value.toDouble(), 1.0);
}

}  // namespace
