// The analytic forecast from the click on "&Imprime" to the last page of its PDF, in the
// VEN121 window as a user drives it (every company, the whole period, invoiced orders),
// against a baseline in the same process: Q_Relatorio alone opened through the same stack
// with the same filter, every column of every row read.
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
#include <report/PageModel.h>
#include <ui/Application.h>
#include <ui/DateEdit.h>
#include <ui/DialogScript.h>
#include <ui/LookupComboBox.h>
#include <ui/RadioGroup.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QCheckBox>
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

// The host's login: application role, language settings, company 1 as the session's.
std::unique_ptr<erpdb::Session> hostLogin(const BenchFolder& folder)
{
    auto session = erpdb::Session::login(folder.path(), folder.settings().user, folder.settings().password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + folder.settings().rolePassword);
    session->execute("BEGIN ZORVA.SET_NLS_PARAMETERS; END;");
    session->execute("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(1); END;");
    return session;
}

void BM_AnalyticReportClickToPdf(benchmark::State& state)
{
    const BenchFolder& folder = BenchFolder::forOrders(static_cast<int>(state.range(0)));
    const WholePeriod period = wholePeriod(folder);
    const QString pdf = QString::fromStdString((folder.path() / "VEN121.pdf").string());
    auto session = hostLogin(folder);
    db::Database database(QStringLiteral("Data_Base"));
    database.setHandle(session.get());

    QStringList failures;
    ui::DialogScript script;
    script.answerEveryMessage([&](const ui::ScriptRecord& shown) {
        failures << shown.text;
        return ui::mrOK;
    });
    script.answerEveryPrint([&](const QString&) { return pdf; });

    auto* window = new TF_RPrevisaoEmbarqueV2;
    window->show();
    window->DBLookupComboEmpresa->setKeyValue(0);
    window->DBLookupComboLinhaProduto->setKeyValue(0);
    window->AdrockDateTimeEdit1->setValue(period.from);
    window->AdrockDateTimeEdit2->setValue(period.to);
    window->cbDataAgendamento->setChecked(false);
    window->cbFaturado->setChecked(true);
    window->rdgTipo->setValue(QStringLiteral("A"));

    Measure click, baseline;
    int pages = 0;
    double pdfBytes = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        const Measure c = measure([&] { window->B_Imprime->Click(); });
        if (!failures.isEmpty() || !QFileInfo(pdf).size()) {
            state.SkipWithError(("no PDF: " + failures.join(QStringLiteral("; "))).toStdString().c_str());
            break;
        }
        pages = window->layouts().ppRelatorio().document()->pageCount();
        pdfBytes = static_cast<double>(QFileInfo(pdf).size());
        const Measure b =
            measure([&] { benchmark::DoNotOptimize(readWholeForecast(ForecastStatements::relatorio(), folder)); });
        click.seconds += c.seconds;
        baseline.seconds += b.seconds;
        click.peakGrowthMb = std::max(click.peakGrowthMb, c.peakGrowthMb);
        baseline.peakGrowthMb = std::max(baseline.peakGrowthMb, b.peakGrowthMb);
        state.SetIterationTime(c.seconds);
    }
    delete window;
    ui::Application::instance().DestroyReleased();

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

// About 10 000 and 100 000 order items, as forecast_query_bench.
BENCHMARK(BM_AnalyticReportClickToPdf)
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
