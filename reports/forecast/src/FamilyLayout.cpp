// ppRelatorioGrupoFamilia: products by family and product group, a group per page.

#include "CommonBands.h"
#include "ReportLayouts.h"

#include <report/Report.h>

namespace zorva::forecast::layout {

namespace {

using rp::Alignment;

// A bold 8 pt right-aligned sum of a column.
struct Total {
    // The two names are plain UTF-8 C strings, converted to QString in addTotals.
    const char* name;
    const char* column;
    QString format;
    double left, top, width;
};

// Adds all five sums, each reset at resetGroup, so a footer totals only the rows of its own group.
// ppGroup6's sums start again with each product group, while ppGroup7's run across every group of
// a family. The array type fixes the count at five. VALOR_UNITARIO is the one numeric detail
// column without a total.
void addTotals(rp::Band& band, const QString& resetGroup, const Total (&totals)[5])
{
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    for (const Total& t : totals)
        rp::addSum(band, QString::fromUtf8(t.name), QString::fromUtf8(t.column), t.format, Alignment::Right, bold,
                   t.left, t.top, t.width, resetGroup);
}

// Builds the header of the product group ppGroup6. Because that group starts a new page, the
// header opens every group's page. It shows both family and group, so the family is named on each
// page even though the family group has no header of its own.
void buildGroupHeader(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupHeaderBand6");
    band.height = 15.610;
    const rp::FontSpec bold = rp::arial(8, rp::FontStyle::Bold);
    rp::addLabel(band, QStringLiteral("ppLabel58"), QStringLiteral("Família:"), Alignment::Left, bold, 3.175, 1.855,
                 10.848);
    rp::addField(band, QStringLiteral("ppDBText41"), QStringLiteral("DESCRICAO_FAMILIA"), QString(), Alignment::Left,
                 rp::arial(8), 15.081, 1.855, 65.617);
    rp::addLabel(band, QStringLiteral("ppLabel53"), QStringLiteral("Grupo:"), Alignment::Left, bold, 4.233, 5.559,
                 9.790);
    rp::addField(band, QStringLiteral("ppDBText22"), QStringLiteral("DESCRICAO_GRUPO"), QString(), Alignment::Left,
                 rp::arial(8), 15.081, 6.088, 65.617);
    // The box runs from 229.395 to 271.729 and, with its "Estoque" label, spans the two stock
    // columns. The vertical rule at 250.826 splits them below the heading.
    rp::addBox(band, QStringLiteral("ppShape2"), 229.395, 4.229, 42.334, 11.116);
    rp::addLabel(band, QStringLiteral("ppLabel68"), QStringLiteral("Estoque"), Alignment::Center, bold, 229.130, 5.559,
                 42.069, true);
    rp::addRule(band, QStringLiteral("ppLine34"), 0.000, 10.055, 271.728);
    rp::addVerticalRule(band, QStringLiteral("ppLine33"), 250.826, 10.054, 5.294);
    rp::addColumnCaptions(band,
                          {
                              {"ppLabel64", "Produto", 2.117, 10.850, 11.642},
                              {"ppLabel65", "Descrição", 14.812, 10.850, 14.288},
                              {"ppLabel67", "Quantidade", 138.079, 11.114, 16.404},
                              {"ppLabel66", "Peso", 170.118, 11.114, 7.673},
                              {"ppLabel60", "Valor Unit.", 188.395, 10.848, 14.817},
                              {"ppLabel61", "Valor Total", 209.037, 10.848, 15.610},
                              {"ppLabel62", "Quantidade", 231.515, 10.848, 16.404, true},  // stock
                              {"ppLabel63", "Peso", 251.884, 10.848, 18.256, true},        // stock
                          },
                          bold, Alignment::Right);
    rp::addRule(band, QStringLiteral("ppLine27"), 0.000, 15.344, 271.781);
}

// Builds the detail band: one line per product, each column placed under its caption from
// buildGroupHeader.
void buildDetail(rp::Band& band)
{
    band.name = QStringLiteral("ppDetailBand5");
    band.height = 3.440;
    band.stretch = true;
    rp::addColumnFields(band,
                        {
                            {"ppDBText33", "CODIGO_PRODUTO", QString(), Alignment::Right, 2.913, 10.848},
                            {"ppDBText34", "DESCRICAO_PRODUTO", QString(), Alignment::Left, 14.812, 94.721},
                            {"ppDBText35", "QUANTIDADE_TOTAL", kQuantityFormat, Alignment::Right, 135.962, 18.521},
                            {"ppDBText32", "PESO_TOTAL", kWeightFormat, Alignment::Right, 159.270, 18.521},
                            {"ppDBText24", "VALOR_UNITARIO", kUnitValueFormat, Alignment::Right, 184.691, 18.521},
                            {"ppDBText23", "VALOR_TOTAL", kValueFormat, Alignment::Right, 206.126, 18.521},
                            {"ppDBText30", "QUANTIDADE_ESTOQUE", kQuantityFormat, Alignment::Right, 229.398, 18.521},
                            {"ppDBText25", "PESO_ESTOQUE", kWeightFormat, Alignment::Right, 251.619, 18.521},
                        },
                        rp::arial(8));
    // The stock columns are framed, also when the line grows.
    for (const auto& [name, x] : {std::pair{"ppLine40", 229.369}, {"ppLine38", 250.826}, {"ppLine39", 272.026}})
        rp::addVerticalRule(band, QString::fromUtf8(name), x, 0.000, 3.440).stretchWithBand = true;
}

// Builds the product-group footer, followed by the family footer when the family also changes. Its
// rule runs from 134.568 to 134.568 + 137.160 = 271.728, the layout's right edge, covering the
// quantity through stock columns.
void buildGroupFooter(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupFooterBand6");
    band.keepWithPrevious = true;  // a total goes with the lines it closes
    band.height = 5.027;
    rp::addBox(band, QStringLiteral("ppShape4"), 229.394, 0.000, 42.334, 4.756);
    rp::addRule(band, QStringLiteral("ppLine28"), 134.568, 0.000, 137.160);
    rp::addVerticalRule(band, QStringLiteral("ppLine42"), 250.826, 0.000, 5.030);
    const Total totals[] = {
        {"ppDBCalc7", "QUANTIDADE_TOTAL", kQuantityFormat, 137.285, 0.528, 17.198},
        {"ppDBCalc8", "PESO_TOTAL", kWeightFormat, 158.212, 0.528, 19.579},
        {"ppDBCalc12", "VALOR_TOTAL", kValueFormat, 205.068, 0.529, 19.579},
        {"ppDBCalc9", "QUANTIDADE_ESTOQUE", kQuantityFormat, 230.721, 0.529, 17.198},
        {"ppDBCalc10", "PESO_ESTOQUE", kWeightFormat, 250.561, 0.529, 19.579},
    };
    addTotals(band, QStringLiteral("ppGroup6"), totals);
}

// Builds the family footer, printed after the footer of the family's last product group. Its sums
// reset only at ppGroup7, so they add up all groups of the family.
void buildFamilyFooter(rp::Band& band)
{
    band.name = QStringLiteral("ppGroupFooterBand7");
    band.keepWithPrevious = true;  // a total goes with the lines it closes
    band.height = 8.202;
    rp::addRule(band, QStringLiteral("familyTotalTopRule"), 0.000, 0.000, 271.728);
    rp::addRule(band, QStringLiteral("familyTotalBottomRule"), 0.000, 4.234, 271.728);
    rp::addBox(band, QStringLiteral("ppShape3"), 229.394, 0.000, 42.334, 4.491);
    rp::addVerticalRule(band, QStringLiteral("ppLine44"), 229.394, 0.000, 4.491);
    rp::addVerticalRule(band, QStringLiteral("ppLine45"), 250.826, 0.000, 4.491);
    const Total totals[] = {
        {"ppDBCalc5", "QUANTIDADE_TOTAL", kQuantityFormat, 137.285, 0.528, 17.198},
        {"ppDBCalc6", "PESO_TOTAL", kWeightFormat, 158.212, 0.528, 19.579},
        {"ppDBCalc11", "VALOR_TOTAL", kValueFormat, 207.449, 0.000, 17.198},
        {"ppDBCalc14", "QUANTIDADE_ESTOQUE", kQuantityFormat, 230.721, 0.000, 17.198},
        {"ppDBCalc13", "PESO_ESTOQUE", kWeightFormat, 250.561, 0.000, 19.579},
    };
    addTotals(band, QStringLiteral("ppGroup7"), totals);
}

}  // namespace

// Builds ppRelatorioGrupoFamilia over grupoFamilia, which is kept by address and must outlive the
// report. Many header and footer positions are overridden, because this layout ends at 271.728,
// narrower than the defaults built around 280.997.
void buildFamilyLayout(rp::Report& report, rp::DataPipeline& grupoFamilia)
{
    applyCommonSettings(report);
    report.pipeline = &grupoFamilia;

    PageHeaderNames header;
    header.image = QStringLiteral("ppImage3");
    header.title = QStringLiteral("ppLabel40");
    header.titleLeft = 205.053;
    header.titleTop = 10.583;
    header.titleWidth = 66.675;
    header.titleHeight = 6.350;
    header.topRule = QStringLiteral("ppLine25");
    header.bottomRule = QStringLiteral("ppLine24");
    header.ruleWidth = 271.728;
    header.companyCaption = QStringLiteral("ppLabel41");
    header.company = QStringLiteral("ppLabel43");
    header.companyWidth = 147.109;
    header.lineCaption = QStringLiteral("ppLabel46");
    header.line = QStringLiteral("ppLabel47");
    header.periodCaption = QStringLiteral("ppLabel44");
    header.period = QStringLiteral("ppLabel42");
    header.checkBox = QStringLiteral("myCheckBox1");
    header.checkCaption = QStringLiteral("ppLabel48");
    header.screenCode = QStringLiteral("ppLabel45");
    header.screenCodeLeft = 261.409;
    buildPageHeader(report, header);
    // The page header band is renamed after it is built, because PageHeaderNames carries no name
    // for the band itself.
    report.pageHeader().name = QStringLiteral("ppHeaderBand5");

    PageFooterNames footer;
    footer.height = 7.673;
    footer.rule = QStringLiteral("ppLine26");
    footer.ruleWidth = 271.728;
    footer.software = QStringLiteral("ppLabel49");
    footer.softwareWidth = 36.777;
    footer.softwareTop = footer.textTop = 0.952;
    footer.userCaption = QStringLiteral("ppLabel52");
    footer.userCaptionLeft = 93.478;
    footer.user = QStringLiteral("ppDBText36");
    // This layout's footer shows column USUARIO, so grupoFamilia must return it.
    footer.userColumn = QStringLiteral("USUARIO");
    footer.userLeft = 106.443;
    footer.printedCaption = QStringLiteral("ppLabel50");
    footer.printedCaptionLeft = 192.493;
    footer.printed = QStringLiteral("ppSystemVariable6");
    footer.printedLeft = 206.781;
    footer.printedWidth = 24.871;
    footer.pageCaption = QStringLiteral("ppLabel51");
    footer.pageCaptionLeft = 247.010;
    footer.pageNumber = QStringLiteral("ppSystemVariable4");
    footer.pageNumberLeft = 264.208;
    buildPageFooter(report, footer);

    // Both groups start on a new page (the first one on the first page).
    rp::Group& family = report.addGroup(QStringLiteral("ppGroup7"), QStringLiteral("CODIGO_FAMILIA"));
    // The family group is the outer one and the product group the inner one. A new family always
    // begins a new group, so each page starts with the header of a single product group.
    rp::Group& group = report.addGroup(QStringLiteral("ppGroup6"), QStringLiteral("CODIGO_GRUPO"));
    family.newPage = true;
    group.newPage = true;
    // Only the inner group gets a header; the family shows through DESCRICAO_FAMILIA in that
    // header.
    buildGroupHeader(group.header());
    buildDetail(report.detail());
    buildGroupFooter(group.footer());
    buildFamilyFooter(family.footer());
}

}  // namespace zorva::forecast::layout
