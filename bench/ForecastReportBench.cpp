// The analytic forecast from the click on "&Imprime" to the last page of its PDF, in the
// VEN121 window as a user drives it (every company, the whole period, invoiced orders),
// against a baseline in the same process: Q_Relatorio alone opened through the same stack
// with the same filter, every column of every row read. And the same report previewed: from
// the click on "&Visualiza", and from the preview window's creation (its Execute, once the
// statements have run), to its first page painted.
//
// Peak memory is the growth of the resident set over what it was just before the step
// (the kernel's high-water mark is reset first). Run one scale per process for the
// cleanest memory figures: --benchmark_filter=/2200 or /22000.

#include "BenchFolder.h"
#include "StepMeasure.h"
#include "WholeForecastQuery.h"

#include <db/Database.h>
#include <db/FormatSettings.h>
#include <db/Query.h>
#include <erpdb/Session.h>
#include <forecast/ForecastStatements.h>
#include <forecast/U_RPrevisaoEmbarqueV2.h>
#include <framework/U_Preview.h>
#include <report/PageModel.h>
#include <report/PageViewer.h>
#include <report/ScriptedPrintDialogRunner.h>
#include <testing/Pdf.h>
#include <ui/Application.h>
#include <ui/DateEdit.h>
#include <ui/DialogScript.h>
#include <ui/LookupComboBox.h>
#include <ui/RadioGroup.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace zorva;
using forecast::TF_RPrevisaoEmbarqueV2;

// The host's login: application role, language settings, company 1 as the session's.
std::unique_ptr<erpdb::Session> hostLogin(const BenchFolder& folder)
{
    auto session = erpdb::Session::login(folder.path(), folder.settings().user, folder.settings().password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + folder.settings().rolePassword);
    session->execute("BEGIN ZORVA.SET_NLS_PARAMETERS; END;");
    session->execute("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(1); END;");
    return session;
}

// The VEN121 window filled in for the analytic report of every company over the sample's
// whole period, invoiced orders included.
TF_RPrevisaoEmbarqueV2* analyticReportWindow(const BenchFolder& folder)
{
    const WholePeriod period = wholePeriod(folder);
    auto* window = new TF_RPrevisaoEmbarqueV2;
    window->show();
    window->DBLookupComboEmpresa->setKeyValue(0);
    window->DBLookupComboLinhaProduto->setKeyValue(0);
    window->AdrockDateTimeEdit1->setValue(period.from);
    window->AdrockDateTimeEdit2->setValue(period.to);
    window->cbDataAgendamento->setChecked(false);
    window->cbFaturado->setChecked(true);
    window->rdgTipo->setValue(QStringLiteral("A"));
    return window;
}

void BM_AnalyticReportClickToPdf(benchmark::State& state)
{
    const BenchFolder& folder = BenchFolder::forOrders(static_cast<int>(state.range(0)));
    const QString pdf = QString::fromStdString((folder.path() / "VEN121.pdf").string());
    auto session = hostLogin(folder);
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session.get());

    QStringList failures;
    ui::DialogScript script;
    script.answerEveryMessage([&](const ui::ScriptRecord& shown) {
        failures << shown.text;
        return ui::mrOK;
    });
    // The print dialog answered with the PDF file (a long report is asked about before its
    // page count is known: the pages are counted in the file).
    auto dialog = std::make_shared<report::ScriptedPrintDialogRunner>();
    report::PrintDialogRunner::install(dialog);

    TF_RPrevisaoEmbarqueV2* window = analyticReportWindow(folder);

    Measure click, baseline;
    int pages = 0;
    double pdfBytes = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        dialog->enqueue({true, pdf});
        const Measure c = measure([&] { window->B_Imprime->Click(); });
        if (!failures.isEmpty() || !QFileInfo(pdf).size()) {
            state.SkipWithError(("no PDF: " + failures.join(QStringLiteral("; "))).toStdString().c_str());
            break;
        }
        pages = test::pdfPageCount(pdf);
        pdfBytes = static_cast<double>(QFileInfo(pdf).size());
        const Measure b =
            measure([&] { benchmark::DoNotOptimize(readWholeForecast(zorva::forecast::statements::relatorio(), folder)); });
        click.seconds += c.seconds;
        baseline.seconds += b.seconds;
        click.peakGrowthMb = std::max(click.peakGrowthMb, c.peakGrowthMb);
        baseline.peakGrowthMb = std::max(baseline.peakGrowthMb, b.peakGrowthMb);
        state.SetIterationTime(c.seconds);
    }
    delete window;
    ui::Application::instance().DestroyReleased();
    report::PrintDialogRunner::install(nullptr);

    const double runs = static_cast<double>(state.iterations());
    state.counters["order_items"] = folder.orderItems();
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = pages * runs / click.seconds;
    state.counters["baseline_ms"] = baseline.seconds * 1e3 / runs;
    state.counters["ratio"] = click.seconds / baseline.seconds;
    state.counters["peak_mb"] = click.peakGrowthMb;
    state.counters["baseline_peak_mb"] = baseline.peakGrowthMb;
    state.counters["peak_ratio"] = click.peakGrowthMb / baseline.peakGrowthMb;
    state.counters["pdf_bytes_per_page"] = pages > 0 ? pdfBytes / pages : 0;
}

// When the preview window is created (the report window calls its Execute right after) and
// when its viewer has painted a page.
class PreviewWatch : public QObject {
public:
    explicit PreviewWatch(const QElapsedTimer& clock) : m_clock(clock) {}

    qint64 createdMs = -1;
    qint64 paintedMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (createdMs < 0 && event->type() == QEvent::ChildAdded && qobject_cast<framework::TF_Preview*>(watched))
            createdMs = m_clock.elapsed();
        if (paintedMs < 0 && event->type() == QEvent::Paint) {
            auto* viewer = qobject_cast<report::PageViewer*>(watched->parent());
            if (viewer && viewer->viewport() == watched && viewer->absolutePageNo() > 0)
                m_paintSeen = true;
        }
        return false;
    }

public:
    bool paintSeen() const { return m_paintSeen; }
    void reset()
    {
        createdMs = paintedMs = -1;
        m_paintSeen = false;
    }

private:
    const QElapsedTimer& m_clock;
    bool m_paintSeen = false;
};

void BM_AnalyticPreviewFirstPage(benchmark::State& state)
{
    const BenchFolder& folder = BenchFolder::forOrders(static_cast<int>(state.range(0)));
    auto session = hostLogin(folder);
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session.get());

    QElapsedTimer clock;
    PreviewWatch watch(clock);
    QStringList failures;
    int pagesAtFirstPaint = 0;
    ui::DialogScript script;
    script.answerEveryMessage([&](const ui::ScriptRecord& shown) {
        failures << shown.text;
        return ui::mrOK;
    });
    // The preview stays until its first page has been painted, then is closed.
    script.answerEveryForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
        while (!watch.paintSeen())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        watch.paintedMs = clock.elapsed();
        pagesAtFirstPaint = static_cast<framework::TF_Preview&>(form).ppViewer1->pageCount();
        return ui::mrCancel;
    });
    qApp->installEventFilter(&watch);

    TF_RPrevisaoEmbarqueV2* window = analyticReportWindow(folder);
    double clickToPage = 0;
    double executeToPage = 0;
    for (auto _ : state) {
        watch.reset();
        clock.start();
        window->B_Visualiza->Click();
        if (!failures.isEmpty() || watch.paintedMs < 0 || watch.createdMs < 0) {
            state.SkipWithError(("no preview: " + failures.join(QStringLiteral("; "))).toStdString().c_str());
            break;
        }
        clickToPage += watch.paintedMs / 1e3;
        executeToPage += (watch.paintedMs - watch.createdMs) / 1e3;
        state.SetIterationTime(watch.paintedMs / 1e3);
    }
    qApp->removeEventFilter(&watch);
    delete window;
    ui::Application::instance().DestroyReleased();

    const double runs = static_cast<double>(state.iterations());
    state.counters["order_items"] = folder.orderItems();
    state.counters["statements_ms"] = (clickToPage - executeToPage) * 1e3 / runs;
    state.counters["execute_to_page_ms"] = executeToPage * 1e3 / runs;
    state.counters["pages_at_first_paint"] = pagesAtFirstPaint;
}

// About 10 000 and 100 000 order items, as forecast_query_bench.
BENCHMARK(BM_AnalyticReportClickToPdf)
    ->Arg(2200)
    ->Arg(22000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AnalyticPreviewFirstPage)
    ->Arg(2200)
    ->Arg(22000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Brazilian separators whatever the machine's locale, as the ERP's desktops have them.
    db::FormatSettings::setCurrent(db::FormatSettings{});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
