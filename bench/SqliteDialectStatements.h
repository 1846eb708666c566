#pragma once

#include <string>

// The forecast statements written by hand in SQLite's own dialect, with named parameters
// :empresa, :inicio, :fim, :linha, :agendada, :faturado and :hoje (today as a day number):
// the baseline the translated Oracle statements are measured against.
namespace SqliteDialect {
std::string relatorio();
std::string resumo();
std::string relatorioGrupoFamilia();
}  // namespace SqliteDialect
