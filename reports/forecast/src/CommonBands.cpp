#include "CommonBands.h"

#include "LayoutElements.h"

#include <report/ArchiveFile.h>
#include <report/PdfDevice.h>

namespace forecast_layout {

void applyCommonSettings(rp::Report& report)
{
    report.pageSetup.paper = rp::PaperSize::A4;
    report.pageSetup.orientation = rp::Orientation::Landscape;
    report.pageSetup.marginLeftMm = report.pageSetup.marginTopMm = 6.35;
    report.pageSetup.marginRightMm = report.pageSetup.marginBottomMm = 6.35;
    report.documentName = QStringLiteral("Report");
    report.deviceType = rp::DeviceType::Screen;
    report.allowPrintToFile = true;
    report.outputFileName = rp::PdfDevice::defaultFileName();
    report.allowPrintToArchive = true;
    report.archiveFileName = rp::ArchiveFile::defaultFileName();
}

void buildPageHeader(rp::Report& report, const PageHeaderNames& names)
{
    using rp::Alignment;
    rp::Band& band = report.pageHeader();
    band.height = 34.925;
    const rp::FontSpec italic = arial(8, Style::Italic);
    const rp::FontSpec regular = arial(8);

    // Filled at print time; an empty picture prints nothing.
    band.add<rp::Image>(names.image, 0.794, 0.794, 48.154, 16.404);
    rp::Label& title = label(band, names.title, QStringLiteral("Previsão de Embarque "), Alignment::Right,
                             arial(16, Style::Bold), names.titleLeft, names.titleTop, names.titleWidth);
    title.height = names.titleHeight;
    rule(band, names.topRule, 0.000, 17.992, names.ruleWidth);
    label(band, names.companyCaption, QStringLiteral("Empresa:"), Alignment::Left, italic, 13.494, 19.844, 12.171);
    label(band, names.company, QStringLiteral("Empresa"), Alignment::Left, regular, 26.458, 19.844, names.companyWidth);
    label(band, names.lineCaption, QStringLiteral("Linha Produto:"), Alignment::Left, italic, 7.144, 23.548, 18.415);
    label(band, names.line, QStringLiteral("LinhaProduto"), Alignment::Left, regular, 26.458, 23.548, 16.806);
    label(band, names.periodCaption, QStringLiteral("Período:"), Alignment::Left, italic, 15.081, 27.252, 10.710);
    label(band, names.period, QStringLiteral("Seg 23/12/2002 a Seg 23/12/2002"), Alignment::Left, regular, 26.458,
          27.252, 43.127);
    band.add<rp::CheckBox>(names.checkBox, 26.194, 30.956, 3.704, 3.969);
    label(band, names.checkCaption, QStringLiteral("Data de Previsão de Embarque"), Alignment::Left, italic, 30.163,
          31.221, 47.625);
    rp::Label& screenCode = label(band, names.screenCode, QStringLiteral("VEN121"), Alignment::Left,
                                  arial(8, Style::Bold), names.screenCodeLeft, 31.221, 10.319);
    screenCode.background = qRgb(0xc0, 0xc0, 0xc0);  // silver
    rule(band, names.bottomRule, 0.000, 34.660, names.ruleWidth);
}

void buildPageFooter(rp::Report& report, const PageFooterNames& names)
{
    using rp::Alignment;
    rp::Band& band = report.pageFooter();
    band.height = names.height;
    const rp::FontSpec font = arial(9);

    rule(band, names.rule, 0.000, 0.265, names.ruleWidth, 1.058);
    label(band, names.software, QStringLiteral("TERVANDA Software"), Alignment::Left, font, 0.000, names.softwareTop,
          names.softwareWidth);
    label(band, names.userCaption, QStringLiteral("Usuário:"), Alignment::Left, font, names.userCaptionLeft,
          names.textTop, 11.896);
    field(band, names.user, names.userColumn, QString(), Alignment::Left, font, names.userLeft, names.textTop, 46.567);
    label(band, names.printedCaption, QStringLiteral("Emissão:"), Alignment::Left, font, names.printedCaptionLeft,
          names.textTop, 13.166);
    auto& printed = band.add<rp::SystemVariable>(names.printed, names.printedLeft, names.textTop, names.printedWidth);
    printed.variable = rp::SystemVariable::Variable::PrintDateTime;
    printed.displayFormat = QStringLiteral("mm/dd/yyyy hh:nn");  // month first
    printed.font = font;
    label(band, names.pageCaption, QStringLiteral("Página:"), Alignment::Left, font, names.pageCaptionLeft,
          names.textTop, 10.837);
    auto& page = band.add<rp::SystemVariable>(names.pageNumber, names.pageNumberLeft, names.textTop, 7.144);
    page.variable = rp::SystemVariable::Variable::PageNumber;
    page.alignment = Alignment::Right;
    page.font = font;
}

}  // namespace forecast_layout
