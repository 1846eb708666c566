#pragma once

#include "BandLayout.h"
#include "BandRenderer.h"
#include "ReportRunner.h"

#include "db/FormatSettings.h"
#include "report/Report.h"
#include "report/TextMeasurer.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace zorva::report {

// The pipeline's name for messages.
QString pipelineName(const DataPipeline* pipeline);

// One generation of a report into a document, resumable page by page: produce() runs the
// printing order until one more page is finished. Rows are read as the pages need them.
class Generator : private RenderSource {
public:
    Generator(const Report& report, std::weak_ptr<int> generation);
    ~Generator() override;

    // Document::Producer: false once the last page is finished.
    bool produce(Document& document);

private:
    // Where an element's column is read from: a column slot of a pipeline's row buffers.
    struct FieldRef {
        DataPipeline* pipeline = nullptr;
        int slot = -1;
        QString column;
    };
    struct Sum {
        double total = 0;
        double compensation = 0;  // Neumaier: long reports add many small values
    };
    // What a report needs reset when its groups start.
    struct ReportInfo {
        std::vector<int> groupSlots;
        std::vector<const DBCalc*> calcs;
        std::vector<const DBCalc*> reportCalcs;
        std::vector<std::vector<const DBCalc*>> groupCalcs;
        std::vector<std::vector<const DBText*>> groupSuppressions;
    };
    // A band cut where its sub-reports print: piece i comes before sub-report i.
    struct Piece {
        double top = 0;
        double height = 0;
        std::vector<const Element*> elements;
    };
    struct Pieces {
        std::vector<Piece> pieces;
        std::vector<const SubReport*> subReports;
    };

    // Setup.
    void start(Document& document);
    void prepare(const Report& report);
    FieldRef reference(const Report& report, DataPipeline* pipeline, const QString& column, const Element* element);
    const Pieces& piecesOf(const Band& band);

    // The printing order.
    void begin(ReportRunner& runner);
    void execute(ReportRunner& runner, const BandAction& action);
    void advance(ReportRunner& runner);
    void readRow(ReportRunner& runner);
    void queueHeaders(ReportRunner& runner, int from, bool afterBreak);
    void queueFooters(ReportRunner& runner, int downTo);
    void startGroup(ReportRunner& runner, int group);
    void accumulate(ReportRunner& runner);
    void printBand(ReportRunner& runner, const BandAction& action);
    void pushSubReport(ReportRunner& parent, const SubReport& subReport);

    // Pages.
    void startPage();
    void finishPage();
    void newPage();
    double room() const { return m_bottom - m_cursor; }
    void placePiece(ReportRunner& runner, const Band& band, const Piece& piece, double keepWithNext, bool firstPiece);
    void markLines(const ReportRunner& runner, const Band& band);
    void newPageWithLastLines(double bandHeight);
    void placeFixed(ReportRunner& runner, const Band& band);
    void commit(ReportRunner& runner, const BandLayout& layout);

    // RenderSource.
    QString fieldText(const DBText& element) override;
    QString calcText(const DBCalc& element) override;
    QString systemText(const SystemVariable& element) override;
    const QString* lastPrinted(const DBText& element) override;
    FieldValue fieldValue(const FieldRef& ref) const;

    const Report& m_report;
    std::weak_ptr<int> m_generation;
    Document* m_document = nullptr;
    std::unique_ptr<TextMeasurer> m_measurer;
    std::unique_ptr<BandRenderer> m_renderer;
    db::FormatSettings m_formats;
    double m_printTime = 0;  // day number

    std::unordered_map<const Element*, FieldRef> m_fields;
    std::unordered_map<DataPipeline*, std::vector<QString>> m_columns;  // read columns per pipeline
    std::unordered_map<const Report*, ReportInfo> m_infos;
    std::unordered_map<const Band*, Pieces> m_pieces;
    std::unordered_map<const DBCalc*, Sum> m_sums;
    std::unordered_map<const DBText*, QString> m_lastPrinted;

    std::vector<std::unique_ptr<ReportRunner>> m_stack;  // the main report first
    Page* m_page = nullptr;
    int m_pageNumber = 0;
    double m_cursor = 0;  // mm from the top of the sheet
    double m_bottom = 0;  // where the page footer begins
    bool m_pageHasBody = false;
    double m_bodyTop = 0;  // below the page's headers

    // Where lines a total keeps with begin on the current page (Band::keepWithPrevious).
    struct LinesMark {
        Page::Mark content;
        double cursor = 0;
        bool set = false;
        // The first of the group headers it starts with, if any: carried over, they are not
        // repeated at the top of the next page.
        const ReportRunner* runner = nullptr;
        int firstGroup = -1;
    };
    LinesMark m_lastLines;  // the last detail line, with the group headers right above it
    LinesMark m_headers;    // group headers placed since the last detail line
    LinesMark m_carried;    // what the page being started receives
};

}  // namespace zorva::report
