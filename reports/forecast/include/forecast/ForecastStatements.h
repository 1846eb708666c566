#pragma once

#include <string>

// The fixed statements of the VEN121 window. All arithmetic of the forecast (weights,
// piece counts, values, subtotals, stock) happens in the database, one statement per
// query; the user's choices reach them only as the six bound parameters
// CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, P_LINHA_PRODUTO, P_DATA_AGENDADA, P_FATURADO.
namespace zorva::forecast::statements {

// Companies the session's user may work with: CODIGO_EMPRESA, RAZAO_SOCIAL ("01 - NAME").
const std::string& empresa();
// Product lines with the extra row 0 "< Todas >": SEQUENCIAL_LINHA, DESCRICAO.
const std::string& linhaProduto();
// One row per load list, order, customer and product, with the window sums.
const std::string& relatorio();
// One row per product, with values and current stock.
const std::string& resumo();
// One row per product with its family and group, with values and current stock.
const std::string& relatorioGrupoFamilia();

}  // namespace zorva::forecast::statements
