#include "report/PageBands.h"

#include "report/LayoutBlocks.h"
#include "report/Report.h"

namespace zorva::report {
namespace {

void placeLabel(Band& band, const LabelPlace& place, Alignment alignment, const FontSpec& font, bool fixedWidth = false)
{
    Label& label =
        addLabel(band, place.name, place.caption, alignment, font, place.left, place.top, place.width, fixedWidth);
    label.height = place.height;
}

void placeRule(Band& band, const RulePlace& place)
{
    addRule(band, place.name, place.left, place.top, place.width, place.height);
}

}  // namespace

Band& addPageHeader(Report& report, const PageHeaderBlock& block)
{
    Band& band = report.pageHeader();
    band.height = block.height;
    if (!block.logo.name.isEmpty())
        band.add<Image>(block.logo.name, block.logo.left, block.logo.top, block.logo.width, block.logo.height);
    placeLabel(band, block.title, Alignment::Right, block.titleFont);
    placeRule(band, block.rule);
    for (const PageHeaderBlock::Filter& filter : block.filters) {
        placeLabel(band, filter.caption, Alignment::Left, block.captionFont);
        placeLabel(band, filter.value, Alignment::Left, block.valueFont, block.fixedWidthValues);
    }
    return band;
}

Band& addPageFooter(Report& report, const PageFooterBlock& block)
{
    Band& band = report.pageFooter();
    band.height = block.height;
    placeRule(band, block.rule);
    placeLabel(band, block.software, Alignment::Left, block.font);
    if (!block.userCaption.name.isEmpty()) {
        placeLabel(band, block.userCaption, Alignment::Left, block.font);
        addField(band, block.user.name, block.userColumn, QString(), Alignment::Left, block.font, block.user.left,
                 block.user.top, block.user.width);
    }
    placeLabel(band, block.printedCaption, Alignment::Left, block.font);
    auto& printed = band.add<SystemVariable>(block.printed.name, block.printed.left, block.printed.top,
                                             block.printed.width, block.printed.height);
    printed.variable = block.printedVariable;
    printed.displayFormat = block.printedFormat;
    printed.font = block.font;
    placeLabel(band, block.pageCaption, Alignment::Left, block.font);
    auto& page = band.add<SystemVariable>(block.pageNumber.name, block.pageNumber.left, block.pageNumber.top,
                                          block.pageNumber.width, block.pageNumber.height);
    page.variable = SystemVariable::Variable::PageNumber;
    page.alignment = Alignment::Right;
    page.autoSize = block.pageNumberFitsText;
    page.font = block.font;
    return band;
}

}  // namespace zorva::report
