#pragma once

// What the three forecast layouts share: display formats, page and output settings, the
// page header with logo, title and filter captions, and the page footer. The elements
// themselves are built with the report engine's blocks (report/LayoutBlocks.h).

#include <report/LayoutBlocks.h>
#include <report/Report.h>

#include <QString>

namespace zorva::forecast::layout {

namespace rp = zorva::report;

// Display formats of the printed numbers and dates.
inline const QString kQuantityFormat = QStringLiteral("#,0;-#,0");
inline const QString kWeightFormat = QStringLiteral("#,0.000;-#,0.000");
inline const QString kValueFormat = QStringLiteral("#,0.00;-#,0.00");
inline const QString kUnitValueFormat = QStringLiteral("#,0.0000;-#,0.0000");
inline const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

// A4 landscape, 6.35 mm margins, document "Report" on the screen, printing to a PDF file
// and to an archive allowed, both in the user's documents folder.
void applyCommonSettings(rp::Report& report);

// The names and the few positions in which the page headers of the layouts differ.
struct PageHeaderNames {
    QString image;
    QString title;
    double titleLeft = 219.880;
    double titleTop = 11.113;
    double titleWidth = 62.177;
    double titleHeight = 0;  // one line
    QString topRule;
    QString bottomRule;
    double ruleWidth = 280.997;
    QString companyCaption;
    QString company;
    double companyWidth = 174.890;
    QString lineCaption;
    QString line;
    QString periodCaption;
    QString period;
    QString checkBox;
    QString checkCaption;
    QString screenCode;
    double screenCodeLeft = 269.611;
};

// The same for the page footers.
struct PageFooterNames {
    double height = 5.292;
    QString rule;
    double ruleWidth = 279.672;
    QString software;
    double softwareWidth = 29.422;
    double softwareTop = 1.058;
    double textTop = 1.059;
    QString userCaption;
    double userCaptionLeft = 83.873;
    QString user;
    QString userColumn;
    double userLeft = 96.838;
    QString printedCaption;
    double printedCaptionLeft = 184.944;
    QString printed;
    double printedLeft = 199.232;
    double printedWidth = 24.892;
    QString pageCaption;
    double pageCaptionLeft = 256.646;
    QString pageNumber;
    double pageNumberLeft = 273.853;
};

void buildPageHeader(rp::Report& report, const PageHeaderNames& names);
void buildPageFooter(rp::Report& report, const PageFooterNames& names);

}  // namespace zorva::forecast::layout
