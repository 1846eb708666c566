#pragma once

#include "report/FieldValue.h"

#include <deque>
#include <vector>

namespace zorva::report {

class Band;
class DataPipeline;
class Report;

// One step of a report's printing order.
struct BandAction {
    enum class Kind {
        Band,     // print a band
        Detail,   // add the current row to the sums, then print the detail band
        Advance,  // move to the next row and queue what its group breaks print
    };
    enum class Row { Current, Previous };

    Kind kind = Kind::Band;
    const Band* band = nullptr;
    Row row = Row::Current;
    int group = -1;  // the group whose header or footer this is
    bool groupHeader = false;
    bool groupBreak = false;  // a header that follows a break (not the report's first)
    std::size_t piece = 0;    // where to continue a band cut by a sub-report
    double keepWithNext = 0;  // mm that must fit below a header on the same page
};

// The rows of one report (the main one or a sub-report) as they are being printed: the
// current and the previous row, which groups are open, and what is left to print.
struct ReportRunner {
    ReportRunner(const Report& report, DataPipeline* pipeline, double xOffset, bool child)
        : report(report), pipeline(pipeline), xOffset(xOffset), child(child)
    {}

    const Report& report;
    DataPipeline* pipeline;  // null: the detail prints once, without data
    double xOffset;          // mm from the left margin (sub-reports)
    bool child;

    std::vector<int> columnIndexes;   // the pipeline's index of each read column
    std::vector<FieldValue> rows[2];  // read columns of the current and previous row
    int current = 0;
    bool eof = true;
    const std::vector<FieldValue>* context = nullptr;        // the row bands print now
    const std::vector<FieldValue>* placedContext = nullptr;  // the row of the last band placed
    std::vector<bool> groupOpen;
    bool pageHeaderShown = false;  // a sub-report's page header, once printed, repeats on new pages
    std::deque<BandAction> queue;

    std::vector<FieldValue>& currentRow() { return rows[current]; }
    std::vector<FieldValue>& previousRow() { return rows[1 - current]; }
    void select(BandAction::Row row) { context = row == BandAction::Row::Current ? &currentRow() : &previousRow(); }
};

}  // namespace zorva::report
