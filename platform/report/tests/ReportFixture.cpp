#include "ReportFixture.h"

#include <QGuiApplication>

namespace zorva::report::testing {

void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "report_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

std::vector<PlacedText> placedTexts(const Page& page)
{
    std::vector<PlacedText> result;
    for (const DrawItem& item : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            const auto lines = page.lines(*text);
            result.push_back({page.text(*text), text->box, lines.empty() ? 0.0f : lines.front().baseline});
        }
    }
    return result;
}

QStringList texts(const Page& page)
{
    QStringList result;
    for (const PlacedText& t : placedTexts(page))
        result << t.text;
    return result;
}

const PlacedText* findText(const std::vector<PlacedText>& placed, const QString& text)
{
    for (const PlacedText& t : placed) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

void ReportTest::SetUp()
{
    ensureGuiApplication();
    m_report.pageSetup.paper = PaperSize::Custom;
    m_report.pageSetup.orientation = Orientation::Landscape;
    m_report.pageSetup.customWidthMm = 100;
    m_report.pageSetup.customHeightMm = 60;
    m_report.pageSetup.marginLeftMm = m_report.pageSetup.marginRightMm = 5;
    m_report.pageSetup.marginTopMm = m_report.pageSetup.marginBottomMm = 5;
    m_font.family = QStringLiteral("Arial");
    m_font.pointSize = 8;
}

DBText& ReportTest::addField(Band& band, const QString& name, const QString& column, double left, double top)
{
    DBText& text = band.add<DBText>(name, left, top, 20, 0);
    text.column = column;
    text.font = m_font;
    text.alignment = Alignment::Right;
    return text;
}

Label& ReportTest::addLabel(Band& band, const QString& name, const QString& caption, double left, double top)
{
    Label& label = band.add<Label>(name, left, top, 20, 0);
    label.caption = caption;
    label.font = m_font;
    return label;
}

void ReportTest::addPageFooter(double height)
{
    Band& footer = m_report.pageFooter();
    footer.height = height;
    addLabel(footer, QStringLiteral("lblPage"), QStringLiteral("Página:"), 50, 1);
    SystemVariable& page = footer.add<SystemVariable>(QStringLiteral("varPage"), 70, 1, 10, 0);
    page.variable = SystemVariable::Variable::PageNumber;
    page.font = m_font;
    page.alignment = Alignment::Right;
}

std::shared_ptr<Document> ReportTest::generateAll()
{
    auto document = m_report.generate();
    document->generateAll();
    return document;
}

}  // namespace zorva::report::testing
