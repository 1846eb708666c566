#include "errors/InconsistencyListing.h"

#include <db/DisplayFormat.h>
#include <report/Band.h>
#include <report/Elements.h>
#include <report/Report.h>

namespace zorva::errors {
namespace {

namespace rp = report;

rp::FontSpec arial(double points, bool bold = false, bool italic = false)
{
    rp::FontSpec font;
    font.family = QStringLiteral("Arial");
    font.pointSize = points;
    font.bold = bold;
    font.italic = italic;
    return font;
}

rp::Label& label(rp::Band& band, const QString& name, const QString& caption, const rp::FontSpec& font, double left,
                 double top, double width, rp::Alignment alignment = rp::Alignment::Left)
{
    auto& element = band.add<rp::Label>(name, left, top, width);
    element.caption = caption;
    element.font = font;
    element.alignment = alignment;
    return element;
}

void rule(rp::Band& band, const QString& name, double left, double top, double width)
{
    auto& line = band.add<rp::Line>(name, left, top, width, 0.265);
    line.position = rp::Line::Position::Top;
    line.weightPt = 0.75;
}

void pageHeader(rp::Band& band)
{
    band.height = 38.1;
    label(band, QStringLiteral("ppLabel1"), QStringLiteral("Relação Inconsistências Contabilização"), arial(14, true),
          99.748, 11.377, 97.102, rp::Alignment::Right);
    rule(band, QStringLiteral("ppLine1"), 0.265, 18.256, 202.142);
    label(band, QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"), arial(9, false, true), 0.794, 20.638, 14.023);
    auto& company =
        label(band, QStringLiteral("pplbEmpresa"), QStringLiteral("-"), arial(9, false, true), 15.610, 20.638, 113.242);
    company.autoSize = false;
    label(band, QStringLiteral("ppLabel3"), QStringLiteral("Período:"), arial(9, false, true), 2.117, 25.400, 12.700);
    auto& period =
        label(band, QStringLiteral("pplbPeriodo"), QStringLiteral("-"), arial(9, false, true), 15.610, 25.400, 67.733);
    period.autoSize = false;
    rule(band, QStringLiteral("ppLine2"), 0, 32.808, 202.142);
    struct Heading {
        const char* name;
        const char* caption;
        double left, width;
    };
    for (const Heading& h :
         {Heading{"ppLabel4", "Empresa", 0.794, 11.113}, Heading{"ppLabel5", "Data", 13.229, 5.821},
          Heading{"ppLabel6", "Chave", 40.217, 8.202}, Heading{"ppLabel7", "Espécie", 49.477, 10.054},
          Heading{"ppLabel8", "Documento", 86.519, 14.288}, Heading{"ppLabel9", "Descrição", 107.950, 12.965}})
        label(band, QString::fromLatin1(h.name), QString::fromUtf8(h.caption), arial(8), h.left, 33.338, h.width);
    rule(band, QStringLiteral("ppLine3"), 0, 37.306, 202.142);
}

void detail(rp::Band& band)
{
    band.height = 3.704;
    band.stretch = true;
    struct Column {
        const char* name;
        const char* column;
        double left, width;
        rp::Alignment alignment;
    };
    for (const Column& c : {Column{"ppDBText1", "CODIGO_EMPRESA", 0.529, 11.113, rp::Alignment::Right},
                            Column{"ppDBText2", "DATA", 13.229, 16.933, rp::Alignment::Left},
                            Column{"ppDBText3", "CHAVE", 30.956, 17.463, rp::Alignment::Right},
                            Column{"ppDBText4", "ESPECIE", 49.213, 35.983, rp::Alignment::Left},
                            Column{"ppDBText5", "DOCUMENTO", 86.519, 20.638, rp::Alignment::Left}}) {
        auto& text = band.add<rp::DBText>(QString::fromLatin1(c.name), c.left, 0, c.width);
        text.column = QString::fromLatin1(c.column);
        text.alignment = c.alignment;
        text.font = arial(8);
    }
    auto& error = band.add<rp::DBText>(QStringLiteral("ppDBMemo1"), 107.950, 0, 85.461);
    error.column = QStringLiteral("DESCRICAO_ERRO");
    error.font = arial(8);
    error.wordWrap = true;
    error.stretch = true;
}

void pageFooter(rp::Band& band)
{
    band.height = 5.027;
    rule(band, QStringLiteral("ppLine4"), 0, 0, 202.142);
    label(band, QStringLiteral("ppLabel10"), QStringLiteral("Zorva ERP - RB"), arial(9), 0, 0.529, 52.652);
    label(band, QStringLiteral("ppLabel11"), QStringLiteral("Emissão:"), arial(9), 138.377, 0.529, 14.023);
    auto& date = band.add<rp::SystemVariable>(QStringLiteral("ppSystemVariable1"), 153.723, 0.529, 16.404);
    date.variable = rp::SystemVariable::Variable::PrintDate;
    date.font = arial(9);
    label(band, QStringLiteral("ppLabel12"), QStringLiteral("Pag.:"), arial(9), 178.859, 0.529, 7.408);
    auto& page = band.add<rp::SystemVariable>(QStringLiteral("ppSystemVariable2"), 194.998, 0.529, 1.852);
    page.variable = rp::SystemVariable::Variable::PageNumber;
    page.alignment = rp::Alignment::Right;
    page.autoSize = true;
    page.font = arial(9);
}

}  // namespace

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
    pageHeader(report->pageHeader());
    detail(report->detail());
    pageFooter(report->pageFooter());
    return report;
}

}  // namespace zorva::errors
