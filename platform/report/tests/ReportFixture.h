#pragma once

#include "report/MemoryPipeline.h"
#include "report/PageModel.h"
#include "report/Report.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

#include <testing/QtPrinters.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zorva::report::testing {

// Fonts and the page model need a QGuiApplication; one for the whole test program.
void ensureGuiApplication();

// A text as placed on a page.
struct PlacedText {
    QString text;
    MmRect box;
    float baseline = 0;  // of the first line
};

std::vector<PlacedText> placedTexts(const Page& page);
// The texts of a page in drawing order (bands top to bottom, the page footer last).
QStringList texts(const Page& page);
// The first text equal to `text`, or null.
const PlacedText* findText(const std::vector<PlacedText>& placed, const QString& text);
// The result points into `placed`, so a temporary list is refused.
const PlacedText* findText(std::vector<PlacedText>&& placed, const QString& text) = delete;

// A small page (100 x 60 mm, 5 mm margins: 50 mm of printable height) so that a few rows
// already fill it; Arial 8 everywhere.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A right-aligned text of the given column in a band, one line high.
    DBText& addField(Band& band, const QString& name, const QString& column, double left, double top = 0);
    Label& addLabel(Band& band, const QString& name, const QString& caption, double left, double top = 0);
    // A page footer with "Página:" and the page number.
    void addPageFooter(double height = 5);

    std::shared_ptr<Document> generateAll();

    Report m_report;
    FontSpec m_font;
};

}  // namespace zorva::report::testing
