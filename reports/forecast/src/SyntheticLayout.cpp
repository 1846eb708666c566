// ppReportSintetico: the product summary alone, with values and stock.

#include "CommonBands.h"
#include "ReportLayouts.h"

#include <report/Report.h>

namespace zorva::forecast::layout {

namespace {

using rp::Alignment;

// Builds the page-repeating header of the product summary: a title, a white frame with its caption
// over the two stock columns, and the column captions between full-width rules.
void buildSummaryHeader(rp::Band& header)
{
    header.name = QStringLiteral("ppGroupHeaderBand5");
    header.height = 12.700;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    rp::addLabel(header, QStringLiteral("ppLabel34"), QStringLiteral("Resumo por Produto"), Alignment::Left,
                 rp::arial(16, rp::FontStyle::Bold), 0.000, 0.794, 55.827);
    // The frame is drawn first: its white fill would hide the stock captions otherwise.
    rp::addBox(header, QStringLiteral("ppShape1"), 189.177, 3.444, 42.069, 8.724, qRgb(0xff, 0xff, 0xff));
    rp::addLabel(header, QStringLiteral("ppLabel59"), QStringLiteral("Estoque"), Alignment::Center, bold, 189.177,
                 3.962, 42.069, true);
    // This rule splits the frame. The "Estoque" caption sits above it and the stock column
    // captions below, and the vertical rule at 211.669 divides stock quantity from stock weight.
    rp::addRule(header, QStringLiteral("ppLine22"), 0.000, 7.938, 231.140);
    rp::addVerticalRule(header, QStringLiteral("ppLine29"), 211.669, 7.938, 3.969);
    // Only the two stock captions keep their given width; the others size to their text.
    rp::addColumnCaptions(header,
                          {
                              {"ppLabel38", "Produto", 3.175, 8.202, 12.700},
                              {"ppLabel17", "Quantidade", 96.049, 8.201, 16.404},
                              {"ppLabel39", "Peso", 127.020, 8.202, 7.938},
                              {"ppLabel54", "Valor Unit.", 145.257, 8.202, 14.816},
                              {"ppLabel55", "Valor Total", 166.952, 8.202, 15.611},
                              {"ppLabel56", "Quantidade", 192.363, 8.202, 16.404, true},  // stock
                              {"ppLabel57", "Peso", 211.128, 8.202, 18.259, true},        // stock
                          },
                          bold, Alignment::Right);
    rp::addRule(header, QStringLiteral("ppLine23"), 0.000, 11.906, 231.140);
}

// Prints one line per product row of the summary query. The formats give whole pieces,
// three-decimal weights, four-decimal unit values and two-decimal values.
void buildSummaryDetail(rp::Band& detail)
{
    detail.name = QStringLiteral("ppDetailBand4");
    detail.height = 2.910;
    rp::addColumnFields(detail,
                        {
                            {"ppDBText27", "CODIGO_PRODUTO", QString(), Alignment::Right, 5.027, 10.848},
                            {"ppDBText28", "DESCRICAO_PRODUTO", QString(), Alignment::Left, 17.992, 73.819},
                            {"ppDBText16", "QUANTIDADE_TOTAL", kQuantityFormat, Alignment::Right, 91.286, 21.167},
                            {"ppDBText29", "PESO_TOTAL", kWeightFormat, Alignment::Right, 113.791, 21.167},
                            {"ppDBText37", "VALOR_UNITARIO", kUnitValueFormat, Alignment::Right, 138.906, 21.167},
                            {"ppDBText31", "VALOR_TOTAL", kValueFormat, Alignment::Right, 161.396, 21.167},
                            {"ppDBText39", "QUANTIDADE_ESTOQUE", kQuantityFormat, Alignment::Right, 187.600, 21.167},
                            {"ppDBText38", "PESO_ESTOQUE", kWeightFormat, Alignment::Right, 208.220, 21.167},
                        },
                        rp::arial(8));
    // The stock columns are framed.
    rp::addVerticalRule(detail, QStringLiteral("ppLine46"), 189.377, 0.000, 3.969);
    // The rules at 189.377, 211.667 and 231.277 repeat, on every line, the frame's left edge,
    // middle divider and right edge from the header (189.177 + 42.069 = 231.246).
    rp::addVerticalRule(detail, QStringLiteral("ppLine41"), 211.667, 0.000, 3.969);
    rp::addVerticalRule(detail, QStringLiteral("ppLine43"), 231.277, 0.000, 3.969);
}

// Builds the closing line of the summary, with totals of quantity, weight, value and both stock
// columns, framed like the detail lines.
void buildSummaryTotal(rp::Band& total)
{
    total.name = QStringLiteral("ppSummaryBand4");
    total.keepWithPrevious = true;  // a total goes with the lines it closes
    total.height = 7.408;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    rp::addRule(total, QStringLiteral("summaryTopRule"), 0.000, 0.265, 231.140);
    rp::addRule(total, QStringLiteral("summaryQuantityRule"), 89.959, 0.265, 15.610);
    rp::addRule(total, QStringLiteral("summaryWeightRule"), 107.421, 0.265, 18.521);
    rp::addRule(total, QStringLiteral("summaryBottomRule"), 0.000, 4.232, 231.140);
    rp::addVerticalRule(total, QStringLiteral("ppLine32"), 189.120, 0.265, 3.967);
    rp::addVerticalRule(total, QStringLiteral("ppLine30"), 211.667, 0.265, 3.967);
    rp::addVerticalRule(total, QStringLiteral("ppLine31"), 231.277, 0.265, 3.967);
    rp::addLabel(total, QStringLiteral("ppLabel33"), QStringLiteral("TOTAL"), Alignment::Left, bold, 0.000, 0.529, 0);
    // The unit value has no total.
    rp::addSum(total, QStringLiteral("ppDBCalc3"), QStringLiteral("QUANTIDADE_TOTAL"), kQuantityFormat,
               Alignment::Right, bold, 91.286, 0.529, 21.167);
    // Each sum reuses the left edge and width of its detail field, so every total lines up under
    // its column.
    rp::addSum(total, QStringLiteral("ppDBCalc1"), QStringLiteral("PESO_TOTAL"), kWeightFormat, Alignment::Right, bold,
               113.791, 0.529, 21.167);
    rp::addSum(total, QStringLiteral("ppDBCalc15"), QStringLiteral("VALOR_TOTAL"), kValueFormat, Alignment::Right, bold,
               161.396, 0.529, 21.167);
    rp::addSum(total, QStringLiteral("ppDBCalc16"), QStringLiteral("QUANTIDADE_ESTOQUE"), kQuantityFormat,
               Alignment::Right, bold, 187.600, 0.529, 21.167);
    rp::addSum(total, QStringLiteral("ppDBCalc17"), QStringLiteral("PESO_ESTOQUE"), kWeightFormat, Alignment::Right,
               bold, 208.220, 0.529, 21.167);
}

}  // namespace

// The report walks the rows of the pipeline passed in as relatorio. It prints the product summary
// through a sub-report in its summary band, after those rows are read.
void buildSyntheticLayout(rp::Report& report, rp::DataPipeline& relatorio, rp::DataPipeline& resumo)
{
    applyCommonSettings(report);
    report.pipeline = &relatorio;

    // These names are the ones looked up elsewhere. ppImage2 receives the logo and
    // ppLabe_lEmpresaSint the company before printing. The period, product line and checkbox names
    // match the synthetic captions that ForecastRequest::header supplies.
    PageHeaderNames header;
    header.image = QStringLiteral("ppImage2");
    header.title = QStringLiteral("ppLabel14");
    header.titleLeft = 213.255;
    header.topRule = QStringLiteral("ppLine16");
    header.bottomRule = QStringLiteral("ppLine15");
    header.ruleWidth = 275.167;
    header.companyCaption = QStringLiteral("ppLabel15");
    header.company = QStringLiteral("ppLabe_lEmpresaSint");
    header.lineCaption = QStringLiteral("ppLabel26");
    header.line = QStringLiteral("ppLabelLinhaProdutoSint");
    header.periodCaption = QStringLiteral("ppLabel23");
    header.period = QStringLiteral("ppLabel_PeriodoSint");
    header.checkBox = QStringLiteral("myCBAgendadaSint");
    header.checkCaption = QStringLiteral("ppLabel28");
    header.screenCode = QStringLiteral("ppLabel25");
    header.screenCodeLeft = 264.848;
    buildPageHeader(report, header);

    PageFooterNames footer;
    footer.rule = QStringLiteral("ppLine17");
    footer.ruleWidth = 275.167;
    footer.software = QStringLiteral("ppLabel29");
    footer.userCaption = QStringLiteral("ppLabel32");
    footer.user = QStringLiteral("ppDBText26");
    // The report statement selects this column as USER.
    footer.userColumn = QStringLiteral("USER");
    footer.printedCaption = QStringLiteral("ppLabel30");
    footer.printed = QStringLiteral("ppSystemVariable2");
    footer.pageCaption = QStringLiteral("ppLabel31");
    footer.pageNumber = QStringLiteral("ppSystemVariable1");
    footer.pageNumberLeft = 268.023;
    buildPageFooter(report, footer);

    // The rows of the analytic query only drive the report: its detail prints nothing.
    report.detail().name = QStringLiteral("ppDetailBand3");
    report.detail().height = 0;

    rp::Band& summary = report.summary();
    summary.name = QStringLiteral("ppSummaryBand3");
    summary.height = 8.731;
    summary.stretch = true;
    auto& sub = summary.add<rp::SubReport>(QStringLiteral("ppSubReport2"), 0.000, 3.440, 284.300, 5.027);
    rp::Report& child = sub.report();
    // The sub-report reads the summary pipeline, whose rows are one per product.
    child.pipeline = &resumo;
    // QUEBRA is a constant: one group, whose header repeats on each further page.
    rp::Group& once = child.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("QUEBRA"));
    buildSummaryHeader(once.header());
    buildSummaryDetail(child.detail());
    // The child's summary band holds the totals, after the last product line.
    buildSummaryTotal(child.summary());
}

}  // namespace zorva::forecast::layout
