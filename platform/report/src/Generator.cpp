#include "Generator.h"

#include "report/DataPipeline.h"
#include "report/ReportError.h"

#include "core/DayNumber.h"
#include "db/DisplayFormat.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorva::report {

Generator::Generator(const Report& report, std::weak_ptr<int> generation)
    : m_report(report), m_generation(std::move(generation))
{}

Generator::~Generator() = default;

bool Generator::produce(Document& document)
{
    if (m_generation.expired())
        throw ReportError(QStringLiteral("O relatório foi gerado novamente ou destruído antes do fim desta geração."));
    if (!m_document)
        start(document);
    const int target = document.availablePageCount() + 1;
    while (document.availablePageCount() < target) {
        ReportRunner& runner = *m_stack.back();
        if (runner.queue.empty()) {
            if (m_stack.size() == 1) {
                finishPage();
                return false;
            }
            m_stack.pop_back();  // a sub-report is done: its band continues
            continue;
        }
        const BandAction action = runner.queue.front();
        runner.queue.pop_front();
        execute(runner, action);
    }
    return true;
}

void Generator::start(Document& document)
{
    m_document = &document;
    m_measurer = std::make_unique<TextMeasurer>();
    m_renderer = std::make_unique<BandRenderer>(*m_measurer, document, static_cast<RenderSource&>(*this));
    // One set of formats and one print time for the whole document.
    m_formats = db::FormatSettings::current();
    m_printTime = core::dayNumber(QDateTime::currentDateTime());
    prepare(m_report);
    m_stack.push_back(std::make_unique<ReportRunner>(m_report, m_report.pipeline, 0.0, false));
    begin(*m_stack.back());
    startPage();
}

void Generator::prepare(const Report& report)
{
    ReportInfo& info = m_infos[&report];
    const auto& groups = report.groups();
    info.groupCalcs.resize(groups.size());
    info.groupSuppressions.resize(groups.size());
    for (const auto& group : groups) {
        if (!report.pipeline) {
            info.groupSlots.push_back(-1);
            continue;
        }
        info.groupSlots.push_back(reference(report, report.pipeline, group->breakColumn(), nullptr).slot);
    }
    auto groupIndex = [&](const QString& name, const Element& element) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i]->name() == name)
                return static_cast<int>(i);
        }
        throw ReportError(
            QStringLiteral("O grupo \"%1\" usado por \"%2\" não existe no relatório.").arg(name, element.name()));
    };
    for (const Band* band : report.bands()) {
        for (const auto& owned : band->elements()) {
            const Element& element = *owned;
            switch (element.kind()) {
            case Element::Kind::DBText: {
                const auto& text = static_cast<const DBText&>(element);
                m_fields[&text] = reference(report, text.pipeline, text.column, &text);
                if (text.suppressRepeatedValues && !text.suppressionResetGroup.isEmpty())
                    info.groupSuppressions[groupIndex(text.suppressionResetGroup, text)].push_back(&text);
                break;
            }
            case Element::Kind::DBCalc: {
                const auto& calc = static_cast<const DBCalc&>(element);
                m_fields[&calc] = reference(report, calc.pipeline, calc.column, &calc);
                info.calcs.push_back(&calc);
                if (calc.resetGroup.isEmpty())
                    info.reportCalcs.push_back(&calc);
                else
                    info.groupCalcs[groupIndex(calc.resetGroup, calc)].push_back(&calc);
                break;
            }
            case Element::Kind::SubReport:
                prepare(static_cast<const SubReport&>(element).report());
                break;
            default:
                break;
            }
        }
    }
}

Generator::FieldRef Generator::reference(const Report& report, DataPipeline* pipeline, const QString& column,
                                         const Element* element)
{
    FieldRef ref;
    ref.pipeline = pipeline ? pipeline : report.pipeline;
    ref.column = column;
    if (!ref.pipeline) {
        throw ReportError(QStringLiteral("\"%1\" lê o campo \"%2\" sem um pipeline de dados.")
                              .arg(element ? element->name() : QString(), column));
    }
    std::vector<QString>& columns = m_columns[ref.pipeline];
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) {
            ref.slot = static_cast<int>(i);
            return ref;
        }
    }
    columns.push_back(column);
    ref.slot = static_cast<int>(columns.size() - 1);
    return ref;
}

const Generator::Pieces& Generator::piecesOf(const Band& band)
{
    auto it = m_pieces.find(&band);
    if (it != m_pieces.end())
        return it->second;
    Pieces result;
    // Every sub-report cuts the band, visible or not: a handler may show or hide it later.
    for (const auto& element : band.elements()) {
        if (element->kind() == Element::Kind::SubReport)
            result.subReports.push_back(static_cast<const SubReport*>(element.get()));
    }
    std::stable_sort(result.subReports.begin(), result.subReports.end(),
                     [](const SubReport* a, const SubReport* b) { return a->top < b->top; });
    // Piece i runs from the bottom of sub-report i-1 down to the top of sub-report i; an
    // element belongs to the piece its top is in (beside a sub-report: the piece above it).
    double top = 0;
    for (std::size_t i = 0; i <= result.subReports.size(); ++i) {
        Piece piece;
        piece.top = top;
        const double end = i < result.subReports.size() ? result.subReports[i]->top : band.height;
        piece.height = std::max(0.0, end - top);
        const double nextTop = i < result.subReports.size() ? result.subReports[i]->top + result.subReports[i]->height
                                                            : std::numeric_limits<double>::infinity();
        const bool last = i == result.subReports.size();
        for (const auto& element : band.elements()) {
            if (element->kind() == Element::Kind::SubReport)
                continue;
            const bool afterStart = i == 0 || element->top >= top;
            const bool beforeNext = last || element->top < nextTop;
            if (afterStart && beforeNext)
                piece.elements.push_back(element.get());
        }
        result.pieces.push_back(std::move(piece));
        if (!last)
            top = nextTop;
    }
    return m_pieces.emplace(&band, std::move(result)).first->second;
}

}  // namespace zorva::report
