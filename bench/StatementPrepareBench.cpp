// What the Oracle dialect costs per statement: preparing a statement on an ERP session
// (tokenising, rewriting for SQLite, SQLite's own prepare) against preparing the same
// statement written in SQLite's dialect on the raw C API. "ratio" is session / raw.

#include "BenchFolder.h"
#include "SqliteDialectStatements.h"

#include <erpdb/Session.h>
#include <forecast/ForecastStatements.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Pair {
    const char* name;
    std::string oracle;
    std::string sqlite;
};

std::vector<Pair> pairs()
{
    return {
        {"dual", "select sysdate \"Data\" from dual", "SELECT julianday('now') - 2415018.5 \"Data\" FROM DUAL"},
        {"Q_Empresa", zorva::forecast::statements::empresa(),
         "SELECT * FROM (SELECT CODIGO_EMPRESA, printf(' %02d', CODIGO_EMPRESA) || ' - ' || RAZAO_SOCIAL RAZAO_SOCIAL "
         "FROM ZORVA_FIS.EMPRESA) ORDER BY RAZAO_SOCIAL"},
        {"Q_Relatorio", zorva::forecast::statements::relatorio(), SqliteDialect::relatorio()},
        {"Q_Resumo", zorva::forecast::statements::resumo(), SqliteDialect::resumo()},
        {"Q_RelatorioGrupoFamilia", zorva::forecast::statements::relatorioGrupoFamilia(),
         SqliteDialect::relatorioGrupoFamilia()},
    };
}

void BM_Prepare(benchmark::State& state, const Pair& pair)
{
    const BenchFolder& folder = BenchFolder::forOrders(10);
    auto session = zorva::erpdb::Session::login(folder.path(), folder.settings().user, folder.settings().password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + folder.settings().rolePassword);
    sqlite3* raw = folder.openRaw();

    double sessionSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(session->prepare(pair.oracle));
        const auto t1 = Clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, pair.sqlite.c_str(), -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        const auto t2 = Clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        sessionSeconds += s;
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(s);
    }
    sqlite3_close(raw);
    state.counters["oracle_chars"] = static_cast<double>(pair.oracle.size());
    state.counters["ratio"] = sessionSeconds / rawSeconds;
}

const bool registered = [] {
    static const std::vector<Pair> all = pairs();
    for (const Pair& p : all)
        benchmark::RegisterBenchmark((std::string("BM_Prepare/") + p.name).c_str(), BM_Prepare, p)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
