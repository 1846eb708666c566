// The forecast statements through the whole stack (Query -> Oracle translation -> SQLite)
// against the same statements written in SQLite's own dialect on the raw C API.
// Each iteration runs both; "ratio" is whole stack time / raw time.

#include "BenchFolder.h"
#include "SqliteDialectStatements.h"
#include "WholeForecastQuery.h"

#include <db/Database.h>
#include <db/Query.h>
#include <erpdb/Calendar.h>
#include <erpdb/Session.h>
#include <forecast/ForecastStatements.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Statement {
    const char* name;
    const std::string& (*oracle)();
    std::string (*sqlite)();
};

const Statement kStatements[] = {
    {"Q_Relatorio", &zorva::forecast::statements::relatorio, &SqliteDialect::relatorio},
    {"Q_Resumo", &zorva::forecast::statements::resumo, &SqliteDialect::resumo},
    {"Q_RelatorioGrupoFamilia", &zorva::forecast::statements::relatorioGrupoFamilia, &SqliteDialect::relatorioGrupoFamilia},
};

long long runRaw(sqlite3* db, const std::string& sql, const BenchFolder& folder)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    auto bind = [&](const char* name, double v) {
        if (int i = sqlite3_bind_parameter_index(stmt, name))
            sqlite3_bind_double(stmt, i, v);
    };
    bind(":empresa", 0);
    const WholePeriod period = wholePeriod(folder);
    bind(":inicio", period.from);
    bind(":fim", period.to);
    bind(":linha", 0);
    bind(":agendada", 0);
    bind(":faturado", 1);
    bind(":hoje", std::floor(zorva::erpdb::localNow().days));
    long long cells = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            cells += sqlite3_column_type(stmt, c) == SQLITE_NULL ? 0 : 1;
    sqlite3_finalize(stmt);
    return cells;
}

void BM_ForecastStatement(benchmark::State& state, const Statement& statement)
{
    const BenchFolder& folder = BenchFolder::forOrders(static_cast<int>(state.range(0)));
    auto session = zorva::erpdb::Session::login(folder.path(), folder.settings().user, folder.settings().password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + folder.settings().rolePassword);
    zorva::db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session.get());
    sqlite3* raw = folder.openRaw();
    const std::string oracle = statement.oracle();
    const std::string sqlite = statement.sqlite();

    double wholeSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(readWholeForecast(oracle, folder));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(runRaw(raw, sqlite, folder));
        const auto t2 = Clock::now();
        const double whole = std::chrono::duration<double>(t1 - t0).count();
        wholeSeconds += whole;
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(whole);
    }
    sqlite3_close(raw);
    state.counters["order_items"] = folder.orderItems();
    state.counters["raw_ms"] = benchmark::Counter(rawSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = wholeSeconds / rawSeconds;
}

// About 10 000 and 100 000 order items.
const int kScales[] = {2200, 22000};

const bool registered = [] {
    for (const Statement& s : kStatements)
        for (int orders : kScales)
            benchmark::RegisterBenchmark((std::string("BM_ForecastStatement/") + s.name).c_str(), BM_ForecastStatement,
                                         s)
                ->Arg(orders)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
