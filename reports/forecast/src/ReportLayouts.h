#pragma once

// Builders of the three forecast layouts, one file each.

namespace zorva::report {
class DataPipeline;
class Report;
}  // namespace zorva::report

namespace zorva::forecast::layout {

// One line per order item grouped by shipment date, load list and order, then the product
// summary over `resumo`.
void buildAnalyticLayout(zorva::report::Report& report, zorva::report::DataPipeline& relatorio,
                         zorva::report::DataPipeline& resumo);
// Only the product summary over `resumo`, with values and stock; `relatorio` drives the pages.
void buildSyntheticLayout(zorva::report::Report& report, zorva::report::DataPipeline& relatorio,
                          zorva::report::DataPipeline& resumo);
// One line per product, each product group on a page of its own.
void buildFamilyLayout(zorva::report::Report& report, zorva::report::DataPipeline& grupoFamilia);

}  // namespace zorva::forecast::layout
