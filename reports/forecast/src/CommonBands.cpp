/*
 * Sets the page and output settings and builds the page header and footer that the forecast
 * layouts share. A layout calls applyCommonSettings first, then buildPageHeader and
 * buildPageFooter, each with a names struct holding its element names and the few positions that
 * differ. The fixed captions, fonts and other positions stay here. Header and footer are each
 * assembled as an engine block and added to the report in one call.
 */
#include "CommonBands.h"

#include <report/ArchiveFile.h>
#include <report/PageBands.h>
#include <report/PdfDevice.h>

namespace zorva::forecast::layout {

void applyCommonSettings(rp::Report& report)
{
    report.pageSetup.paper = rp::PaperSize::A4;
    report.pageSetup.orientation = rp::Orientation::Landscape;
    // Margins are 6.35 mm on all sides. On A4 landscape that leaves 297 − 12.7 = 284.3 mm of
    // width, which is the width the analytic layout gives its summary subreport.
    report.pageSetup.marginLeftMm = report.pageSetup.marginTopMm = 6.35;
    report.pageSetup.marginRightMm = report.pageSetup.marginBottomMm = 6.35;
    report.documentName = QStringLiteral("Report");
    report.deviceType = rp::DeviceType::Screen;
    report.allowPrintToFile = true;
    // The PDF file name and the archive file name come from the engine's defaults for each output.
    report.outputFileName = rp::PdfDevice::defaultFileName();
    report.allowPrintToArchive = true;
    report.archiveFileName = rp::ArchiveFile::defaultFileName();
}

void buildPageHeader(rp::Report& report, const PageHeaderNames& names)
{
    using rp::Alignment;
    rp::PageHeaderBlock block;
    block.height = 34.925;
    block.logo = {names.image, 0.794, 0.794, 48.154, 16.404};  // filled at print time
    const QString title = QStringLiteral("Previsão de Embarque ");
    block.title = {names.title, title, names.titleLeft, names.titleTop, names.titleWidth, names.titleHeight};
    block.titleFont = rp::arial(16, rp::FontStyle::Bold);
    block.rule = {names.topRule, 0.000, 17.992, names.ruleWidth};
    // Each filter is a caption-and-value pair on its own row, the rows 3.704 apart (19.844,
    // 23.548, 27.252). Every value starts at 26.458, and each caption ends just before it; for
    // example, "Empresa:" ends at 13.494 + 12.171 = 25.665.
    block.filters = {
        {{names.companyCaption, QStringLiteral("Empresa:"), 13.494, 19.844, 12.171},
         {names.company, QStringLiteral("Empresa"), 26.458, 19.844, names.companyWidth}},
        {{names.lineCaption, QStringLiteral("Linha Produto:"), 7.144, 23.548, 18.415},
         {names.line, QStringLiteral("LinhaProduto"), 26.458, 23.548, 16.806}},
        {{names.periodCaption, QStringLiteral("Período:"), 15.081, 27.252, 10.710},
         {names.period, QStringLiteral("Seg 23/12/2002 a Seg 23/12/2002"), 26.458, 27.252, 43.127}},
    };
    block.captionFont = rp::arial(8, rp::FontStyle::Italic);
    block.valueFont = rp::arial(8);
    rp::Band& band = rp::addPageHeader(report, block);

    // The check box and its caption go on the returned band after the block, in a fourth row at
    // about 31. The box starts at 26.194, near the values' 26.458 column.
    band.add<rp::CheckBox>(names.checkBox, 26.194, 30.956, 3.704, 3.969);
    rp::addLabel(band, names.checkCaption, QStringLiteral("Data de Previsão de Embarque"), Alignment::Left,
                 block.captionFont, 30.163, 31.221, 47.625);
    rp::Label& screenCode = rp::addLabel(band, names.screenCode, QStringLiteral("VEN121"), Alignment::Left,
                                         rp::arial(8, rp::FontStyle::Bold), names.screenCodeLeft, 31.221, 10.319);
    screenCode.background = qRgb(0xc0, 0xc0, 0xc0);  // silver
    // The bottom rule at 34.660 lies just inside the block's 34.925 height.
    rp::addRule(band, names.bottomRule, 0.000, 34.660, names.ruleWidth);
}

// Builds the page footer. Positions and widths that differ between layouts come from names; the
// font, the captions and the caption widths are the same for every layout.
void buildPageFooter(rp::Report& report, const PageFooterNames& names)
{
    rp::PageFooterBlock block;
    block.height = names.height;
    block.font = rp::arial(9);
    block.rule = {names.rule, 0.000, 0.265, names.ruleWidth, 1.058};
    block.software = {names.software, QStringLiteral("TERVANDA Software"), 0.000, names.softwareTop,
                      names.softwareWidth};
    block.userCaption = {names.userCaption, QStringLiteral("Usuário:"), names.userCaptionLeft, names.textTop, 11.896};
    block.user = {names.user, names.userLeft, names.textTop, 46.567};
    block.userColumn = names.userColumn;
    block.printedCaption = {names.printedCaption, QStringLiteral("Emissão:"), names.printedCaptionLeft, names.textTop,
                            13.166};
    block.printed = {names.printed, names.printedLeft, names.textTop, names.printedWidth};
    // The printed field shows the print date and time, using printedFormat.
    block.printedVariable = rp::SystemVariable::Variable::PrintDateTime;
    block.printedFormat = QStringLiteral("mm/dd/yyyy hh:nn");  // month first
    block.pageCaption = {names.pageCaption, QStringLiteral("Página:"), names.pageCaptionLeft, names.textTop, 10.837};
    block.pageNumber = {names.pageNumber, names.pageNumberLeft, names.textTop, 7.144};
    rp::addPageFooter(report, block);
}

}  // namespace zorva::forecast::layout
