/*
 * Describes the printed list of accounting inconsistencies and the query that feeds it.
 * inconsistencyStatement supplies the rows, and inconsistencyReport assembles a report from the
 * helpers in the anonymous namespace. Those helpers place the page header, detail band and page
 * footer at fixed report coordinates. The header labels pplbEmpresa and pplbPeriodo hold a dash
 * until the owning window fills them before printing, and periodText builds the period string for
 * that.
 */
#include "errors/InconsistencyListing.h"

#include <db/DisplayFormat.h>
#include <report/LayoutBlocks.h>
#include <report/PageBands.h>
#include <report/Report.h>

namespace zorva::errors {
namespace {

namespace rp = report;

using rp::Alignment;

// The header stacks the title, a rule, the two filter rows and then the column captions between
// two more rules. The captions line up with the detail fields: Chave's caption ends at 40.217 +
// 8.202 = 48.419, the same right edge as its right-aligned field at 30.956 + 17.463.
void pageHeader(rp::Report& report)
{
    rp::PageHeaderBlock block;
    block.height = 38.1;
    block.title = {QStringLiteral("ppLabel1"), QStringLiteral("Relação Inconsistências Contabilização"), 99.748, 11.377,
                   97.102};
    block.titleFont = rp::arial(14, rp::FontStyle::Bold);
    block.rule = {QStringLiteral("ppLine1"), 0.265, 18.256, 202.142};
    // The window sets the company and the period before printing.
    block.filters = {
        {{QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"), 0.794, 20.638, 14.023},
         {QStringLiteral("pplbEmpresa"), QStringLiteral("-"), 15.610, 20.638, 113.242}},
        {{QStringLiteral("ppLabel3"), QStringLiteral("Período:"), 2.117, 25.400, 12.700},
         {QStringLiteral("pplbPeriodo"), QStringLiteral("-"), 15.610, 25.400, 67.733}},
    };
    block.captionFont = block.valueFont = rp::arial(9, rp::FontStyle::Italic);
    block.fixedWidthValues = true;
    rp::Band& band = rp::addPageHeader(report, block);

    rp::addRule(band, QStringLiteral("ppLine2"), 0, 32.808, 202.142);
    rp::addColumnCaptions(band,
                          {{"ppLabel4", "Empresa", 0.794, 33.338, 11.113},
                           {"ppLabel5", "Data", 13.229, 33.338, 5.821},
                           {"ppLabel6", "Chave", 40.217, 33.338, 8.202},
                           {"ppLabel7", "Espécie", 49.477, 33.338, 10.054},
                           {"ppLabel8", "Documento", 86.519, 33.338, 14.288},
                           {"ppLabel9", "Descrição", 107.950, 33.338, 12.965}},
                          rp::arial(8), Alignment::Left);
    rp::addRule(band, QStringLiteral("ppLine3"), 0, 37.306, 202.142);
}

// Each row is one record of the pipeline; the band can grow because the error memo below it
// stretches.
void detail(rp::Band& band)
{
    band.height = 3.704;
    band.stretch = true;
    const rp::FontSpec font = rp::arial(8);
    rp::addColumnFields(band,
                        {{"ppDBText1", "CODIGO_EMPRESA", QString(), Alignment::Right, 0.529, 11.113},
                         {"ppDBText2", "DATA", QString(), Alignment::Left, 13.229, 16.933},
                         {"ppDBText3", "CHAVE", QString(), Alignment::Right, 30.956, 17.463},
                         {"ppDBText4", "ESPECIE", QString(), Alignment::Left, 49.213, 35.983},
                         {"ppDBText5", "DOCUMENTO", QString(), Alignment::Left, 86.519, 20.638}},
                        font);
    // The whole error text, over as many lines as it needs.
    auto& error = rp::addField(band, QStringLiteral("ppDBMemo1"), QStringLiteral("DESCRICAO_ERRO"), QString(),
                               Alignment::Left, font, 107.950, 0, 85.461);
    // Word wrap together with a stretching field and band lets the whole DESCRICAO_ERRO print. The
    // window's grid shows only the 250-character DESCRICAO column of the statement.
    error.wordWrap = true;
    error.stretch = true;
}

// The page footer carries the program label, the print date variable and the page number, above a
// full-width rule.
void pageFooter(rp::Report& report)
{
    rp::PageFooterBlock block;
    block.height = 5.027;
    block.font = rp::arial(9);
    block.rule = {QStringLiteral("ppLine4"), 0, 0, 202.142};
    block.software = {QStringLiteral("ppLabel10"), QStringLiteral("Zorva ERP - RB"), 0, 0.529, 52.652};
    block.printedCaption = {QStringLiteral("ppLabel11"), QStringLiteral("Emissão:"), 138.377, 0.529, 14.023};
    block.printed = {QStringLiteral("ppSystemVariable1"), 153.723, 0.529, 16.404};
    block.pageCaption = {QStringLiteral("ppLabel12"), QStringLiteral("Pag.:"), 178.859, 0.529, 7.408};
    block.pageNumber = {QStringLiteral("ppSystemVariable2"), 194.998, 0.529, 1.852};
    block.pageNumberFitsText = true;
    rp::addPageFooter(report, block);
}

}  // namespace

// Returns every recorded row plus DESCRICAO, the first 250 characters of the error text, ordered
// by date and then by kind. The grid and the report both read their columns from i.*.
QStringList inconsistencyStatement()
{
    return {QStringLiteral("select i.*,"),
            QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
            QStringLiteral("  from zorva_fis.inconsistencia_contabilizacao i"),
            QStringLiteral("order by i.data,"),
            QStringLiteral("         i.especie"),
            QStringLiteral(" ")};
}

QString periodText(double firstDay, double lastDay)
{
    // "ddddd" is the short date format the module sets at load.
    return db::FormatDateTime(QStringLiteral("ddddd"), firstDay) + QStringLiteral(" a ") +
           db::FormatDateTime(QStringLiteral("ddddd"), lastDay);
}

// The report receives the pipeline pointer without owning it, so the caller keeps it alive as long
// as the report; the window does this with its Q_Relatorio member. The header, detail and footer
// are added to a fresh report in that order.
std::unique_ptr<report::Report> inconsistencyReport(report::DataPipeline* rows)
{
    auto report = std::make_unique<rp::Report>();
    report->documentName = QStringLiteral("Relatorio");
    report->pageSetup.marginTopMm = 6.35;
    report->pageSetup.marginLeftMm = 6.35;
    report->pageSetup.marginRightMm = 6.35;
    report->pageSetup.marginBottomMm = 19.05;
    report->allowPrintToFile = true;
    report->allowPrintToArchive = true;
    report->pipeline = rows;
    pageHeader(*report);
    detail(report->detail());
    pageFooter(*report);
    return report;
}

}  // namespace zorva::errors
