// Pages: headers and footers, placing bands where they fit, and the texts of data-bound
// elements.

#include "Generator.h"

#include "report/DataPipeline.h"
#include "report/ReportError.h"

#include "db/DisplayFormat.h"

namespace zorva::report {

namespace {

constexpr double kEpsilon = 1e-4;

}  // namespace

QString pipelineName(const DataPipeline* pipeline)
{
    return pipeline->userName().isEmpty() ? QStringLiteral("?") : pipeline->userName();
}

void Generator::startPage()
{
    const PageSetup& setup = m_report.pageSetup;
    m_page = &m_document->appendPage();
    ++m_pageNumber;
    m_cursor = setup.marginTopMm;
    const Band& footer = m_report.pageFooter();
    m_bottom = setup.pageHeightMm() - setup.marginBottomMm - (footer.visible ? footer.height : 0.0);
    // Values that print only when they change print again at the top of each page.
    m_lastPrinted.clear();

    ReportRunner& main = *m_stack.front();
    placeFixed(main, m_report.pageHeader());
    for (const auto& runner : m_stack) {
        if (runner->child && runner->pageHeaderShown)
            placeFixed(*runner, runner->report.pageHeader());
        const auto& groups = runner->report.groups();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const bool carried = runner.get() == m_carried.runner && static_cast<int>(g) >= m_carried.firstGroup;
            if (runner->groupOpen[g] && groups[g]->reprintHeaderOnEachPage && !carried)
                placeFixed(*runner, groups[g]->header());
        }
    }
    if (m_cursor >= m_bottom - kEpsilon && !m_stack.empty()) {
        throw ReportError(QStringLiteral("O cabeçalho da página e os cabeçalhos de grupo repetidos não deixam espaço "
                                         "para o restante do relatório."));
    }
    m_pageHasBody = false;
    m_bodyTop = m_cursor;
    m_lastLines = {};
    m_headers = {};
}

void Generator::finishPage()
{
    const PageSetup& setup = m_report.pageSetup;
    const Band& footer = m_report.pageFooter();
    if (footer.visible) {
        // The footer reads the row of the last band on its page, not one moved to the next.
        ReportRunner& main = *m_stack.front();
        const std::vector<FieldValue>* context = main.context;
        if (main.placedContext)
            main.context = main.placedContext;
        if (footer.beforePrint)
            footer.beforePrint();
        const BandLayout layout = m_renderer->render(footer);
        layout.placeOn(*m_page, setup.marginLeftMm, setup.pageHeightMm() - setup.marginBottomMm - footer.height);
        main.context = context;
    }
    m_document->finishPage();
    m_page = nullptr;
}

void Generator::newPage()
{
    finishPage();
    startPage();
}

void Generator::placePiece(ReportRunner& runner, const Band& band, const Piece& piece, double keepWithNext,
                           bool firstPiece)
{
    if (piece.elements.empty() && piece.height <= 0)
        return;
    auto render = [&] { return m_renderer->render(band, piece.elements, piece.top, piece.height); };
    BandLayout layout = render();
    if (layout.height + keepWithNext > room() + kEpsilon && m_pageHasBody) {
        if (firstPiece && band.keepWithPrevious)
            newPageWithLastLines(layout.height);
        else
            newPage();
        layout = render();  // page numbers and repeated values depend on the page
    }
    if (firstPiece)
        markLines(runner, band);
    // Taller than a whole page: it continues on the next ones.
    while (layout.height > room() + kEpsilon) {
        if (room() <= kEpsilon)
            throw ReportError(QStringLiteral("A faixa \"%1\" não cabe na página.").arg(band.name));
        BandLayout rest = layout.splitAt(room());
        commit(runner, layout);
        newPage();
        layout = std::move(rest);
    }
    commit(runner, layout);
}

void Generator::markLines(const ReportRunner& runner, const Band& band)
{
    const LinesMark here{m_page->mark(), m_cursor, true};
    if (band.type() == Band::Type::GroupHeader && !m_headers.set) {
        m_headers = here;
        const auto& groups = runner.report.groups();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (&groups[g]->header() == &band) {
                m_headers.runner = &runner;
                m_headers.firstGroup = static_cast<int>(g);
            }
        }
    } else if (band.type() == Band::Type::Detail) {
        m_lastLines = m_headers.set ? m_headers : here;
        m_headers = {};
    }
}

void Generator::newPageWithLastLines(double bandHeight)
{
    const LinesMark lines = m_lastLines;
    const double linesHeight = m_cursor - lines.cursor;
    // Moving lines that start the page, or that would not fit a page with the band, gains nothing.
    const bool movable =
        lines.set && lines.cursor > m_bodyTop + kEpsilon && linesHeight + bandHeight <= m_bottom - m_bodyTop + kEpsilon;
    if (!movable) {
        newPage();
        return;
    }
    Page carried;
    m_page->moveItemsAfter(lines.content, carried, 0);
    m_carried = lines;
    newPage();
    m_carried = {};
    m_lastLines = {m_page->mark(), m_cursor, true};
    carried.moveItemsAfter({}, *m_page, static_cast<float>(m_cursor - lines.cursor));
    m_cursor += linesHeight;
    m_pageHasBody = true;
}

void Generator::placeFixed(ReportRunner& runner, const Band& band)
{
    if (band.beforePrint)
        band.beforePrint();
    if (!band.visible || (band.elements().empty() && band.height <= 0))
        return;
    commit(runner, m_renderer->render(band));
}

void Generator::commit(ReportRunner& runner, const BandLayout& layout)
{
    layout.placeOn(*m_page, m_report.pageSetup.marginLeftMm + runner.xOffset, m_cursor);
    m_cursor += layout.height;
    for (const auto& [element, value] : layout.printedValues)
        m_lastPrinted[element] = value;
    if (!layout.isEmpty())
        m_pageHasBody = true;
    runner.placedContext = runner.context;
}

FieldValue Generator::fieldValue(const FieldRef& ref) const
{
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        const ReportRunner& runner = **it;
        if (runner.pipeline == ref.pipeline)
            return (*runner.context)[static_cast<std::size_t>(ref.slot)];
    }
    // A pipeline no report here runs through (a one-row lookup): its own current row.
    return ref.pipeline->value(ref.column);
}

QString Generator::fieldText(const DBText& element)
{
    const FieldValue value = fieldValue(m_fields.at(&element));
    switch (value.type()) {
    case FieldValue::Type::Null:
    case FieldValue::Type::Blob:
        return QString();
    case FieldValue::Type::Text:
        return value.toString();
    case FieldValue::Type::Integer:
        return element.displayFormat.isEmpty() ? value.toString()
                                               : db::FormatFloat(element.displayFormat, value.toDouble(), m_formats);
    case FieldValue::Type::Float:
        return element.displayFormat.isEmpty() ? db::FormatGeneral(value.toDouble(), m_formats)
                                               : db::FormatFloat(element.displayFormat, value.toDouble(), m_formats);
    case FieldValue::Type::DateTime:
        return db::FormatDateTime(element.displayFormat.isEmpty() ? QStringLiteral("c") : element.displayFormat,
                                  value.toDouble(), m_formats);
    }
    return QString();
}

QString Generator::calcText(const DBCalc& element)
{
    const Sum& sum = m_sums[&element];
    const double total = sum.total + sum.compensation;
    return element.displayFormat.isEmpty() ? db::FormatGeneral(total, m_formats)
                                           : db::FormatFloat(element.displayFormat, total, m_formats);
}

QString Generator::systemText(const SystemVariable& element)
{
    const QString& format = element.displayFormat;
    switch (element.variable) {
    case SystemVariable::Variable::PageNumber:
        return format.isEmpty() ? QString::number(m_pageNumber) : db::FormatFloat(format, m_pageNumber, m_formats);
    case SystemVariable::Variable::PrintDateTime:
        return db::FormatDateTime(format.isEmpty() ? QStringLiteral("c") : format, m_printTime, m_formats);
    case SystemVariable::Variable::PrintDate:
        return db::FormatDateTime(format.isEmpty() ? m_formats.shortDateFormat : format, m_printTime, m_formats);
    case SystemVariable::Variable::PrintTime:
        return db::FormatDateTime(format.isEmpty() ? m_formats.longTimeFormat : format, m_printTime, m_formats);
    }
    return QString();
}

const QString* Generator::lastPrinted(const DBText& element)
{
    const auto it = m_lastPrinted.find(&element);
    return it == m_lastPrinted.end() ? nullptr : &it->second;
}

}  // namespace zorva::report
