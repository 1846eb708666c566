// What the three layouts share: the page header the window fills, the logo, the footer,
// and the PDF they print to.

#include "ForecastLayoutFixture.h"

#include <report/PdfDevice.h>
#include <testing/Pdf.h>

#include <QDateTime>
#include <QStandardPaths>

namespace zorva::forecast {

using namespace zorva::report;

namespace {

using PageBandsTest = ForecastLayoutTest;

// The header items the window sets before printing, per report.
struct HeaderNames {
    const char* report;
    const char* company;
    const char* period;
    const char* line;
    const char* checkBox;
};

const HeaderNames kHeaders[] = {
    {"ppRelatorio", "ppLabel_Empresa", "ppLabel_Periodo", "ppLabelLinhaProduto", "myCBDataAgendada"},
    {"ppReportSintetico", "ppLabe_lEmpresaSint", "ppLabel_PeriodoSint", "ppLabelLinhaProdutoSint", "myCBAgendadaSint"},
    {"ppRelatorioGrupoFamilia", "ppLabel43", "ppLabel42", "ppLabel47", "myCheckBox1"},
};

Report& reportNamed(ForecastLayouts& layouts, const QString& name)
{
    if (name == "ppRelatorio")
        return layouts.ppRelatorio();
    if (name == "ppReportSintetico")
        return layouts.ppReportSintetico();
    return layouts.ppRelatorioGrupoFamilia();
}

std::vector<CheckBoxItem> checkBoxes(const Page& page)
{
    std::vector<CheckBoxItem> result;
    for (const DrawItem& item : page.items()) {
        if (const auto* box = std::get_if<CheckBoxItem>(&item))
            result.push_back(*box);
    }
    return result;
}

TEST_F(PageBandsTest, HeaderPrintsWhatTheWindowSetsByName)
{
    addTwoFamilies();
    openQueries();
    for (const HeaderNames& h : kHeaders) {
        SCOPED_TRACE(h.report);
        Report& report = reportNamed(*m_layouts, h.report);
        auto* company = m_layouts->find<Label>(h.company);
        auto* period = m_layouts->find<Label>(h.period);
        auto* line = m_layouts->find<Label>(h.line);
        auto* checkBox = m_layouts->find<CheckBox>(h.checkBox);
        ASSERT_TRUE(company && period && line && checkBox);
        // Each belongs to the report it is set for.
        EXPECT_EQ(report.findElement(h.period), period);
        company->caption = "01 - FRIGORÍFICO TESTE";
        period->caption = "01/03/2024 a 31/03/2024";
        line->caption = "< Todas >";
        checkBox->checked = false;

        const auto document = generate(report);
        const auto lines = printedLines(document->page(0));
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0], QStringList{"Previsão de Embarque "});
        EXPECT_EQ(lines[1], (QStringList{"Empresa:", "01 - FRIGORÍFICO TESTE"}));
        EXPECT_EQ(lines[2], (QStringList{"Linha Produto:", "< Todas >"}));
        EXPECT_EQ(lines[3], (QStringList{"Período:", "01/03/2024 a 31/03/2024"}));
        EXPECT_EQ(lines[4], (QStringList{"Data de Previsão de Embarque", "VEN121"}));
        const auto boxes = checkBoxes(document->page(0));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(boxes[0].checked);
    }
}

TEST_F(PageBandsTest, SyntheticCompanyCaptionComesFromTheWindowsCompanyList)
{
    addTwoLoadLists();
    openQueries();
    QString shown = " 01 - FRIGORÍFICO TESTE";
    m_layouts->setCompanyText([&] { return shown; });
    const auto first = generate(m_layouts->ppReportSintetico());
    EXPECT_EQ(printedLines(first->page(0))[1], (QStringList{"Empresa:", shown}));
    // Read again at each printing.
    shown = " 02 - FILIAL";
    const auto second = generate(m_layouts->ppReportSintetico());
    EXPECT_EQ(printedLines(second->page(0))[1], (QStringList{"Empresa:", shown}));
    // The other reports' company captions are the window's own to set.
    const auto analytic = generate(m_layouts->ppRelatorio());
    EXPECT_EQ(printedLines(analytic->page(0))[1], (QStringList{"Empresa:", "Empresa"}));
}

TEST_F(PageBandsTest, FooterPrintsUserMonthFirstDateAndRightAlignedPageNumber)
{
    const struct {
        const char* report;
        double pageNumberRight;  // left + width of the page number, plus the left margin
    } cases[] = {
        {"ppRelatorio", 6.35 + 273.853 + 7.144},
        {"ppReportSintetico", 6.35 + 268.023 + 7.144},
        {"ppRelatorioGrupoFamilia", 6.35 + 264.208 + 7.144},
    };
    addTwoFamilies();
    openQueries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QString before = QDateTime::currentDateTime().toString("MM/dd/yyyy hh:mm");
        const auto document = generate(reportNamed(*m_layouts, c.report));
        const QString after = QDateTime::currentDateTime().toString("MM/dd/yyyy hh:mm");
        for (int p = 0; p < document->pageCount(); ++p) {
            const QStringList footer = printedLines(document->page(p)).back();
            ASSERT_EQ(footer.size(), 7);
            EXPECT_EQ(footer.mid(0, 4), (QStringList{"TERVANDA Software", "Usuário:", "ZORVA_OPERADOR", "Emissão:"}));
            EXPECT_TRUE(footer[4] == before || footer[4] == after) << footer[4].toStdString();
            EXPECT_EQ(footer[5], "Página:");
            EXPECT_EQ(footer[6], QString::number(p + 1));
            const auto placed = placedTexts(document->page(p));
            EXPECT_NEAR(placed.back().lineRight, c.pageNumberRight, 1e-3);
        }
    }
}

TEST_F(PageBandsTest, CompanyLogoOnEveryPageOfEachReportAndNoneWithoutOne)
{
    addTwoFamilies();
    openQueries();
    // The logo box, 0.794 mm into the page header.
    const MmRect logoBox{6.35f + 0.794f, 6.35f + 0.794f, 48.154f, 16.404f};
    for (const bool withLogo : {true, false, true}) {
        // Without a logo also after one was printed: no earlier company's logo stays.
        setCompanyLogo(withLogo);
        for (const HeaderNames& h : kHeaders) {
            SCOPED_TRACE(std::string(h.report) + (withLogo ? " with logo" : " without logo"));
            const auto document = generate(reportNamed(*m_layouts, h.report));
            for (int p = 0; p < document->pageCount(); ++p) {
                const Page& page = document->page(p);
                ASSERT_EQ(imageCount(page), withLogo ? 1 : 0) << "page " << p + 1;
                for (const DrawItem& item : page.items()) {
                    if (const auto* image = std::get_if<ImageItem>(&item)) {
                        EXPECT_NEAR(image->box.x, logoBox.x, 1e-3);
                        EXPECT_NEAR(image->box.y, logoBox.y, 1e-3);
                        EXPECT_NEAR(image->box.width, logoBox.width, 1e-3);
                        EXPECT_NEAR(image->box.height, logoBox.height, 1e-3);
                        EXPECT_FALSE(document->images().at(image->image).isNull());
                    }
                }
            }
        }
    }
}

TEST_F(PageBandsTest, PdfOfTheAnalyticReportHoldsItsTexts)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    addTwoLoadLists();
    openQueries();
    const auto document = generate(m_layouts->ppRelatorio());
    const QString pdf = m_dir.filePath("Report.pdf");
    PdfDevice::write(*document, pdf);

    const QString text = zorva::test::pdfText(pdf, zorva::test::PdfText::Layout);
    for (const char* expected : {"Previsão de Embarque", "Açougue Central", "Total Romaneio", "Resumo por Produto",
                                 "42,000", "TERVANDA Software"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(PageBandsTest, CairoAndQtPdfsOfEveryLayoutHoldTheSameTextAtTheSamePlaces)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    addTwoLoadLists();
    openQueries();
    constexpr double kTenthOfMmInPoints = 0.1 * 72 / 25.4;
    for (const HeaderNames& h : kHeaders) {
        SCOPED_TRACE(h.report);
        const auto document = generate(reportNamed(*m_layouts, h.report));
        std::vector<zorva::test::PdfWord> words[2];
        QString text[2];
        for (PdfEngine engine : {PdfEngine::Cairo, PdfEngine::Qt}) {
            const int i = engine == PdfEngine::Qt;
            PdfOptions options;
            options.engine = engine;
            const QString pdf = m_dir.filePath(QStringLiteral("engine%1.pdf").arg(i));
            PdfDevice::write(*document, pdf, options);
            text[i] = zorva::test::pdfText(pdf);
            words[i] = zorva::test::pdfWords(pdf);
        }
        EXPECT_EQ(text[0], text[1]);
        ASSERT_FALSE(words[1].empty());
        EXPECT_EQ(zorva::test::wordDifference(words[1], words[0], kTenthOfMmInPoints), QString());
    }
}

}  // namespace

}  // namespace zorva::forecast
