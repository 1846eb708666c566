#include "DeviceFixture.h"

#include "report/DeviceError.h"
#include "report/PdfDevice.h"

#include <testing/Pdf.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::report {
namespace {

using zorva::test::pdfInfo;
using zorva::test::pdfPages;

QString squeezed(const QString& text)
{
    return text.simplified();
}

class PdfDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(PdfDeviceTest, EveryPageOfTheModelIsInThePdfWithExtractableText)
{
    auto document = testing::sampleDocument(3);
    const QString file = path(QStringLiteral("out.pdf"));
    PdfDevice::write(*document, file);

    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Title")), QStringLiteral("Report"));
    const QString pageSize = pdfInfo(file, QStringLiteral("Page size"));
    EXPECT_EQ(pageSize, QStringLiteral("842 x 595 pts (A4)")) << "A4 landscape expected";

    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < document->availablePageCount(); ++i) {
        const QString pageText = squeezed(pages[i]);
        for (const DrawItem& item : document->page(i).items()) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                EXPECT_TRUE(pageText.contains(squeezed(document->page(i).text(*text))))
                    << "page " << i + 1 << " lacks " << document->page(i).text(*text).toStdString();
            }
        }
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Relatório de teste - página 1"))) << "accents lost";
}

TEST_F(PdfDeviceTest, ChosenPagesAreWrittenInTheGivenOrder)
{
    auto document = testing::sampleDocument(3);
    const QString file = path(QStringLiteral("some.pdf"));
    PdfDevice::writePages(*document, file, {2, 0, 0});

    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(testing::rowText(3, 1)));
    EXPECT_TRUE(pages[1].contains(testing::rowText(1, 1)));
    EXPECT_TRUE(pages[2].contains(testing::rowText(1, 1)));
    EXPECT_THROW(PdfDevice::writePages(*document, file, {3}), DeviceError);
}

TEST_F(PdfDeviceTest, FailedGenerationLeavesTheExistingFileUntouched)
{
    const QString file = path(QStringLiteral("kept.pdf"));
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("previous export");
    }
    auto document = testing::sampleDocument(5, 2);
    EXPECT_THROW(PdfDevice::write(*document, file), std::runtime_error);

    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("previous export"));
}

TEST_F(PdfDeviceTest, UnwritablePlaceIsReportedNotIgnored)
{
    auto document = testing::sampleDocument(1);
    EXPECT_THROW(PdfDevice::write(*document, path(QStringLiteral("missing/folder/out.pdf"))), DeviceError);
    EXPECT_THROW(PdfDevice::write(*document, QString()), DeviceError);
}

}  // namespace
}  // namespace zorva::report
