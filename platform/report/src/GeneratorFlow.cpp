// The printing order of a report: rows, group breaks, sums and sub-reports.

#include "Generator.h"

#include "report/DataPipeline.h"
#include "report/ReportError.h"

#include <cmath>

namespace zorva::report {

namespace {

// Neumaier's summation: a long report adds many small values to a large total.
void add(double& total, double& compensation, double x)
{
    const double t = total + x;
    if (std::abs(total) >= std::abs(x))
        compensation += (total - t) + x;
    else
        compensation += (x - t) + total;
    total = t;
}

}  // namespace

void Generator::begin(ReportRunner& runner)
{
    const Report& report = runner.report;
    if (report.beforePrint)
        report.beforePrint();
    const ReportInfo& info = m_infos.at(&report);
    for (const DBCalc* calc : info.calcs)
        m_sums[calc] = Sum{};
    runner.groupOpen.assign(report.groups().size(), false);

    if (DataPipeline* pipeline = runner.pipeline) {
        pipeline->open();
        pipeline->first();
        const std::vector<QString>& columns = m_columns[pipeline];
        runner.columnIndexes.clear();
        for (const QString& column : columns) {
            const int index = pipeline->columnIndex(column);
            // A pipeline without rows (a closed dataset) may not know its columns either.
            if (index < 0 && !pipeline->eof()) {
                throw ReportError(QStringLiteral("O campo \"%1\" não existe no pipeline \"%2\".")
                                      .arg(column, pipelineName(pipeline)));
            }
            runner.columnIndexes.push_back(index);
        }
        runner.rows[0].assign(columns.size(), FieldValue());
        runner.rows[1].assign(columns.size(), FieldValue());
        readRow(runner);
    } else {
        runner.eof = false;  // no pipeline: the detail prints once
    }
    runner.select(BandAction::Row::Current);

    runner.queue.push_back({BandAction::Kind::Band, &report.title()});
    if (runner.child)
        runner.queue.push_back({BandAction::Kind::Band, &report.pageHeader()});
    if (runner.eof) {
        runner.queue.push_back({BandAction::Kind::Band, &report.summary()});
        return;
    }
    queueHeaders(runner, 0, false);
    runner.queue.push_back({BandAction::Kind::Detail, &report.detail()});
    runner.queue.push_back({BandAction::Kind::Advance});
}

void Generator::readRow(ReportRunner& runner)
{
    DataPipeline& pipeline = *runner.pipeline;
    runner.eof = pipeline.eof();
    std::vector<FieldValue>& row = runner.currentRow();
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = runner.eof ? FieldValue() : pipeline.value(runner.columnIndexes[i]);
}

void Generator::advance(ReportRunner& runner)
{
    if (runner.pipeline) {
        runner.current = 1 - runner.current;
        runner.pipeline->next();
        readRow(runner);
    } else {
        runner.eof = true;
    }
    const auto groupCount = static_cast<int>(runner.report.groups().size());
    if (runner.eof) {
        queueFooters(runner, 0);
        BandAction summary{BandAction::Kind::Band, &runner.report.summary()};
        summary.row = BandAction::Row::Previous;
        runner.queue.push_back(summary);
        return;
    }
    // The outermost group whose break value changed ends, and every group inside it.
    const ReportInfo& info = m_infos.at(&runner.report);
    int changed = -1;
    for (int g = 0; g < groupCount && changed < 0; ++g) {
        const int slot = info.groupSlots[static_cast<std::size_t>(g)];
        if (slot >= 0 && !(runner.currentRow()[slot] == runner.previousRow()[slot]))
            changed = g;
    }
    if (changed >= 0) {
        queueFooters(runner, changed);
        queueHeaders(runner, changed, true);
    }
    runner.queue.push_back({BandAction::Kind::Detail, &runner.report.detail()});
    runner.queue.push_back({BandAction::Kind::Advance});
}

void Generator::queueHeaders(ReportRunner& runner, int from, bool afterBreak)
{
    const auto& groups = runner.report.groups();
    const Band& detail = runner.report.detail();
    for (auto g = static_cast<std::size_t>(from); g < groups.size(); ++g) {
        BandAction header{BandAction::Kind::Band, &groups[g]->header()};
        header.group = static_cast<int>(g);
        header.groupHeader = true;
        header.groupBreak = afterBreak;
        // A header is not left alone at the bottom of a page: the headers inside it and
        // one detail line must fit below it.
        for (std::size_t inner = g + 1; inner < groups.size(); ++inner) {
            if (groups[inner]->header().visible)
                header.keepWithNext += groups[inner]->header().height;
        }
        if (detail.visible)
            header.keepWithNext += detail.height;
        runner.queue.push_back(header);
    }
}

void Generator::queueFooters(ReportRunner& runner, int downTo)
{
    const auto& groups = runner.report.groups();
    for (auto g = static_cast<int>(groups.size()) - 1; g >= downTo; --g) {
        BandAction footer{BandAction::Kind::Band, &groups[static_cast<std::size_t>(g)]->footer()};
        footer.group = g;
        footer.row = BandAction::Row::Previous;
        runner.queue.push_back(footer);
    }
}

void Generator::startGroup(ReportRunner& runner, int group)
{
    const ReportInfo& info = m_infos.at(&runner.report);
    for (const DBCalc* calc : info.groupCalcs[static_cast<std::size_t>(group)])
        m_sums[calc] = Sum{};
    for (const DBText* text : info.groupSuppressions[static_cast<std::size_t>(group)])
        m_lastPrinted.erase(text);
}

void Generator::accumulate(ReportRunner& runner)
{
    for (const DBCalc* calc : m_infos.at(&runner.report).calcs) {
        const FieldValue value = fieldValue(m_fields.at(calc));
        if (!value.isNull()) {
            Sum& sum = m_sums[calc];
            add(sum.total, sum.compensation, value.toDouble());
        }
    }
}

void Generator::execute(ReportRunner& runner, const BandAction& action)
{
    switch (action.kind) {
    case BandAction::Kind::Advance:
        advance(runner);
        return;
    case BandAction::Kind::Detail:
        runner.select(BandAction::Row::Current);
        accumulate(runner);
        printBand(runner, action);
        return;
    case BandAction::Kind::Band:
        printBand(runner, action);
        return;
    }
}

void Generator::printBand(ReportRunner& runner, const BandAction& action)
{
    const Band& band = *action.band;
    runner.select(action.row);
    if (action.piece == 0) {
        if (action.groupHeader) {
            startGroup(runner, action.group);
            const Group& group = *runner.report.groups()[static_cast<std::size_t>(action.group)];
            if (group.newPage && action.groupBreak && m_pageHasBody)
                newPage();
        }
        if (band.beforePrint)
            band.beforePrint();
    }
    if (band.visible) {
        const Pieces& pieces = piecesOf(band);
        for (std::size_t i = action.piece; i < pieces.pieces.size(); ++i) {
            const bool last = i + 1 == pieces.pieces.size();
            placePiece(runner, band, pieces.pieces[i], last ? action.keepWithNext : 0.0, i == 0);
            if (!last && pieces.subReports[i]->visible) {
                // The rest of the band prints once the sub-report is done.
                BandAction rest = action;
                rest.piece = i + 1;
                runner.queue.push_front(rest);
                pushSubReport(runner, *pieces.subReports[i]);
                return;
            }
        }
    }
    if (action.group >= 0)
        runner.groupOpen[static_cast<std::size_t>(action.group)] = action.groupHeader;
    if (&band == &runner.report.pageHeader())
        runner.pageHeaderShown = true;
}

void Generator::pushSubReport(ReportRunner& parent, const SubReport& subReport)
{
    const Report& child = subReport.report();
    for (const auto& running : m_stack) {
        if (child.pipeline && running->pipeline == child.pipeline) {
            throw ReportError(
                QStringLiteral("O sub-relatório \"%1\" usa o pipeline \"%2\", que já está sendo impresso.")
                    .arg(subReport.name(), pipelineName(child.pipeline)));
        }
    }
    m_stack.push_back(std::make_unique<ReportRunner>(child, child.pipeline, parent.xOffset + subReport.left, true));
    begin(*m_stack.back());
}

}  // namespace zorva::report
