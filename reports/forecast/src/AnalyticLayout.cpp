// ppRelatorio: the analytic report by shipment date, load list and order.

#include "CommonBands.h"
#include "ReportLayouts.h"

#include <report/Report.h>

namespace zorva::forecast::layout {

namespace {

using rp::Alignment;

// Builds the header of the date group ppGroup1, printed each time DATA_EMBARQUE changes. It holds
// the date line, a rule at 5.821, the column captions at 6.085 and a closing rule at 9.525, all
// within the band's 11.113 height. The captions sit above the detail fields of buildDetail, so
// moving or widening a detail column means moving its caption here too.
void buildDateHeader(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupHeaderBand1");
    band.height = 11.113;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    rp::addLabel(band, QStringLiteral("ppLabel1"), QStringLiteral("Data Embarque:"), Alignment::Left, bold, 0.000,
                 1.058, 22.490);
    rp::addField(band, QStringLiteral("ppDBText1"), QStringLiteral("DATA_EMBARQUE"), kDateFormat, Alignment::Left,
                 rp::arial(8), 23.283, 1.058, 24.342);
    rp::addRule(band, QStringLiteral("ppLine11"), 0.000, 5.821, 280.997);
    // Every caption uses the bold font and right alignment passed after the list. The list gives
    // each caption's name, text, left, top and width.
    rp::addColumnCaptions(band,
                          {
                              {"ppLabel21", "Romaneio", 3.175, 6.085, 15.081},
                              {"ppLabel2", "Pedido", 21.696, 6.085, 10.319},
                              {"ppLabel3", "Data Emissão", 34.925, 6.085, 19.579},
                              {"ppLabel4", "Data Entrega", 57.150, 6.085, 18.521},
                              {"ppLabel6", "Cliente", 77.258, 6.085, 10.583},
                              {"ppLabel7", "Razão Social", 89.959, 6.085, 18.256},
                              {"ppLabel8", "Produto", 158.486, 6.085, 12.171},
                              {"ppLabel16", "Quantidade", 244.486, 6.085, 16.404},
                              {"ppLabel11", "Peso", 273.324, 6.085, 7.673},
                          },
                          bold, Alignment::Right);
    rp::addRule(band, QStringLiteral("ppLine5"), 0.000, 9.525, 280.997);
}

// Builds the detail band, printed once per row of relatorio. It is set to stretch, so a field
// whose text needs more room, such as RAZAO_SOCIAL in its 67.469-wide box, can make the line
// taller than 2.910.
void buildDetail(rp::Band& band)
{
    band.name = QStringLiteral("ppDetailBand2");
    band.height = 2.910;
    band.stretch = true;
    // Each order shows its load list, dates and customer once, on its first line.
    for (rp::DBText* text :
         rp::addColumnFields(band,
                             {
                                 {"ppDBText14", "SEQUENCIAL_ROMANEIO", QString(), Alignment::Right, 2.910, 15.346},
                                 {"ppDBText2", "SEQUENCIAL_PEDIDO", QString(), Alignment::Right, 19.579, 12.435},
                                 {"ppDBText3", "DATA_EMISSAO", kDateFormat, Alignment::Right, 34.925, 19.579},
                                 {"ppDBText4", "DATA_ENTREGA", kDateFormat, Alignment::Right, 56.092, 19.579},
                                 {"ppDBText5", "CODIGO_CLIENTE", QString(), Alignment::Right, 76.994, 10.848},
                                 {"ppDBText6", "RAZAO_SOCIAL", QString(), Alignment::Left, 89.959, 67.469},
                             },
                             rp::arial(8))) {
        // Suppression is reset by the order group ppGroup2, not by row. So if two consecutive
        // orders belong to the same customer, the second order still shows the customer on its
        // first line. Only its further product lines leave these six columns blank.
        text->suppressRepeatedValues = true;
        text->suppressionResetGroup = QStringLiteral("ppGroup2");
    }
    // The product, quantity and weight columns print on every line, without suppression.
    rp::addColumnFields(band,
                        {
                            {"ppDBText9", "CODIGO_PRODUTO", QString(), Alignment::Right, 159.809, 10.848},
                            {"ppDBText10", "DESCRICAO_PRODUTO", QString(), Alignment::Left, 171.980, 71.173},
                            {"ppDBText8", "QUANTIDADE", kQuantityFormat, Alignment::Right, 242.369, 18.521},
                            {"ppDBText7", "PESO", kWeightFormat, Alignment::Right, 262.476, 18.521},
                        },
                        rp::arial(8));
}

// Builds the footer of the order group ppGroup2. Its two totals sit at the same left positions as
// the detail's QUANTIDADE and PESO columns (242.36 and 262.476), so they line up under them.
void buildOrderFooter(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupFooterBand2");
    band.keepWithPrevious = true;  // a total goes with the lines it closes
    band.height = 7.408;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    // A short rule from 247.121 to 280.988 (247.121 + 33.867) over the two total columns only.
    // Unlike the full-width rules elsewhere, this call passes a fifth argument.
    rp::addRule(band, QStringLiteral("orderTotalRule"), 247.121, 0.265, 33.867, 0.529);
    // QUANTIDADE_TOTAL_PEDIDO is a query column, not a report sum. What prints is its value on the
    // order's last row.
    rp::addField(band, QStringLiteral("ppDBText13"), QStringLiteral("QUANTIDADE_TOTAL_PEDIDO"), kQuantityFormat,
                 Alignment::Right, bold, 242.359, 0.790, 18.521);
    rp::addField(band, QStringLiteral("ppDBText12"), QStringLiteral("PESO_TOTAL_PEDIDO"), kWeightFormat,
                 Alignment::Right, bold, 262.476, 0.790, 18.521);
}

// Builds the footer of the load-list group ppGroup3. It prints after the footer of the list's last
// order, and its rule spans the full 280.997 width to set the load-list total apart from the
// shorter order rule.
void buildLoadListFooter(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupFooterBand3");
    band.keepWithPrevious = true;  // a total goes with the lines it closes
    band.height = 6.615;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    rp::addRule(band, QStringLiteral("loadListTotalRule"), 0.000, 0.265, 280.997);
    rp::addLabel(band, QStringLiteral("ppLabel12"), QStringLiteral("Total Romaneio"), Alignment::Right, bold, 233.123,
                 0.529, 22.754);
    // A load list has a weight total only.
    rp::addField(band, QStringLiteral("ppDBText15"), QStringLiteral("PESO_TOTAL_ROMANEIO"), kWeightFormat,
                 Alignment::Right, bold, 262.476, 0.794, 18.521);
}

// Builds the footer of the date group ppGroup1. It holds the day's quantity and weight, read like
// the other totals from query columns, between rules at 0.000 and 3.704 across the full width.
void buildDateFooter(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupFooterBand1");
    band.keepWithPrevious = true;  // a total goes with the lines it closes
    band.height = 8.731;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    rp::addRule(band, QStringLiteral("dateTotalTopRule"), 0.000, 0.000, 280.997);
    rp::addLabel(band, QStringLiteral("ppLabel13"), QStringLiteral("TOTAL"), Alignment::Left, bold, 0.000, 0.265, 0);
    rp::addField(band, QStringLiteral("ppDBText11"), QStringLiteral("QUANTIDADE_TOTAL_DATA_EMBARQUE"), kQuantityFormat,
                 Alignment::Right, bold, 242.359, 0.265, 18.521);
    rp::addField(band, QStringLiteral("ppDBText17"), QStringLiteral("PESO_TOTAL_DATA_EMBARQUE"), kWeightFormat,
                 Alignment::Right, bold, 262.476, 0.265, 18.521);
    rp::addRule(band, QStringLiteral("dateTotalBottomRule"), 0.000, 3.704, 280.997);
}

// The product summary: one line per product of `resumo` with its TOTAL line.
void buildSummary(rp::Band& band, rp::DataPipeline& resumo)
{
    band.name = QStringLiteral("ppSummaryBand2");
    band.height = 8.731;
    band.stretch = true;
    // The summary band holds a single subreport 284.300 wide. That is A4 landscape's 297 mm less
    // the two 6.35 mm margins set by applyCommonSettings. The subreport walks resumo on its own,
    // apart from relatorio and its groups.
    auto& sub = band.add<rp::SubReport>(QStringLiteral("ppSubReport1"), 0.000, 3.440, 284.300, 5.027);
    rp::Report& child = sub.report();
    // The subreport keeps resumo by address, so that pipeline must stay alive and open until
    // printing ends.
    child.pipeline = &resumo;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);

    // QUEBRA is a constant: one group, whose header repeats on each further page.
    rp::Group& once = child.addGroup(QStringLiteral("ppGroup4"), QStringLiteral("QUEBRA"));
    rp::Band& header = once.header();
    header.name = QStringLiteral("ppGroupHeaderBand4");
    header.height = 12.700;
    rp::addLabel(header, QStringLiteral("ppLabel20"), QStringLiteral("Resumo por Produto"), Alignment::Left,
                 rp::arial(16, rp::FontStyle::Bold), 0.000, 0.794, 55.827);
    rp::addRule(header, QStringLiteral("ppLine13"), 0.000, 7.938, 133.622);
    rp::addLabel(header, QStringLiteral("ppLabel22"), QStringLiteral("Produto"), Alignment::Right, bold, 3.175, 8.202,
                 12.700);
    rp::addLabel(header, QStringLiteral("ppLabel27"), QStringLiteral("Quantidade"), Alignment::Right, bold, 91.811,
                 8.202, 16.404);
    rp::addLabel(header, QStringLiteral("ppLabel24"), QStringLiteral("Peso"), Alignment::Right, bold, 123.575, 8.202,
                 7.938);
    rp::addRule(header, QStringLiteral("ppLine14"), 0.000, 11.906, 133.623);

    // One line per product row of resumo, with code, description, quantity and weight.
    rp::Band& detail = child.detail();
    detail.name = QStringLiteral("ppDetailBand1");
    detail.height = 2.910;
    rp::addField(detail, QStringLiteral("ppDBText18"), QStringLiteral("CODIGO_PRODUTO"), QString(), Alignment::Right,
                 rp::arial(8), 5.027, 0.000, 10.848);
    rp::addField(detail, QStringLiteral("ppDBText19"), QStringLiteral("DESCRICAO_PRODUTO"), QString(), Alignment::Left,
                 rp::arial(8), 17.992, 0.000, 73.819);
    rp::addField(detail, QStringLiteral("ppDBText20"), QStringLiteral("QUANTIDADE_TOTAL"), kQuantityFormat,
                 Alignment::Right, rp::arial(8), 87.048, 0.000, 21.167);
    rp::addField(detail, QStringLiteral("ppDBText21"), QStringLiteral("PESO_TOTAL"), kWeightFormat, Alignment::Right,
                 rp::arial(8), 110.346, 0.000, 21.167);

    // Unlike the main report's footers, this TOTAL line is computed by the report itself: addSum
    // adds QUANTIDADE_TOTAL and PESO_TOTAL over all rows of resumo.
    rp::Band& total = child.summary();
    total.name = QStringLiteral("ppSummaryBand1");
    total.keepWithPrevious = true;  // a total goes with the lines it closes
    total.height = 5.027;
    rp::addRule(total, QStringLiteral("summaryTopRule"), 0.000, 0.265, 133.623);
    // Two short rules mark the total columns, in addition to the full rule above the line.
    rp::addRule(total, QStringLiteral("summaryQuantityRule"), 89.959, 0.265, 15.610);
    rp::addRule(total, QStringLiteral("summaryWeightRule"), 107.421, 0.265, 18.521);
    rp::addLabel(total, QStringLiteral("ppLabel19"), QStringLiteral("TOTAL"), Alignment::Left, bold, 0.000, 0.529, 0);
    rp::addSum(total, QStringLiteral("ppDBCalc4"), QStringLiteral("QUANTIDADE_TOTAL"), kQuantityFormat,
               Alignment::Right, bold, 87.048, 0.530, 21.167);
    rp::addSum(total, QStringLiteral("ppDBCalc2"), QStringLiteral("PESO_TOTAL"), kWeightFormat, Alignment::Right, bold,
               110.346, 0.529, 21.167);
    rp::addRule(total, QStringLiteral("summaryBottomRule"), 0.000, 3.967, 133.623);
}

}  // namespace

// Builds ppRelatorio. relatorio drives the grouped body, and resumo feeds only the product summary
// printed after the last date. Both pipelines are kept by address, so the caller must keep them
// alive as long as the report.
void buildAnalyticLayout(rp::Report& report, rp::DataPipeline& relatorio, rp::DataPipeline& resumo)
{
    applyCommonSettings(report);
    report.pipeline = &relatorio;

    // Only names are set here. The positions keep the defaults of PageHeaderNames, which match
    // this layout's 280.997 rule width.
    PageHeaderNames header;
    header.image = QStringLiteral("ppImage1");
    header.title = QStringLiteral("ppLabel5");
    header.topRule = QStringLiteral("ppLine10");
    header.bottomRule = QStringLiteral("ppLine36");
    header.companyCaption = QStringLiteral("ppLabel100");
    header.company = QStringLiteral("ppLabel_Empresa");
    header.lineCaption = QStringLiteral("ppLabel9");
    header.line = QStringLiteral("ppLabelLinhaProduto");
    header.periodCaption = QStringLiteral("ppLabel101");
    header.period = QStringLiteral("ppLabel_Periodo");
    header.checkBox = QStringLiteral("myCBDataAgendada");
    header.checkCaption = QStringLiteral("ppLabel10");
    header.screenCode = QStringLiteral("ppLabel18");
    buildPageHeader(report, header);

    PageFooterNames footer;
    footer.rule = QStringLiteral("ppLine7");
    footer.software = QStringLiteral("ppLabel35");
    footer.userCaption = QStringLiteral("lblUsuario");
    footer.user = QStringLiteral("ppDBText139");
    // The footer's user field shows column USER, so relatorio must return that column. The family
    // layout uses USUARIO instead.
    footer.userColumn = QStringLiteral("USER");
    footer.printedCaption = QStringLiteral("ppLabel36");
    footer.printed = QStringLiteral("ppSystemVariable5");
    footer.pageCaption = QStringLiteral("ppLabel37");
    footer.pageNumber = QStringLiteral("ppSystemVariable3");
    buildPageFooter(report, footer);

    // The totals are columns of the query holding the group's total on each of its rows,
    // so the footers print them from the group's last row.
    rp::Group& date = report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("DATA_EMBARQUE"));
    // Groups are added from outer to inner: date, load list, order. The detail's suppression in
    // buildDetail resets on the name ppGroup2, so renaming the order group here requires the same
    // change there.
    rp::Group& loadList = report.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    rp::Group& order = report.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Only the date group has a header; the load-list and order groups print footers only.
    buildDateHeader(date.header());
    buildDetail(report.detail());
    buildOrderFooter(order.footer());
    buildLoadListFooter(loadList.footer());
    buildDateFooter(date.footer());
    buildSummary(report.summary(), resumo);
}

}  // namespace zorva::forecast::layout
