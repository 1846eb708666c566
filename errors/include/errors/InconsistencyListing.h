#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace zorva::report {
class DataPipeline;
class Report;
}  // namespace zorva::report

// What the accounting inconsistency window lists and prints, without the window.
namespace zorva::errors {

// The list's statement, line by line: every column of the table plus DESCRICAO, the first
// 250 characters of the error text, ordered by date and kind.
QStringList inconsistencyStatement();

// "dd/mm/yyyy a dd/mm/yyyy" from two day numbers, in the short date format.
QString periodText(double firstDay, double lastDay);

// The printed list "Relação Inconsistências Contabilização" over `rows` (not owned): a page
// header with the company and the period (labels pplbEmpresa and pplbPeriodo), one detail
// line per row with the whole error text wrapped over as many lines as it needs (its empty
// lines kept), a page footer naming the product with the print date and the page number.
std::unique_ptr<report::Report> inconsistencyReport(report::DataPipeline* rows);

}  // namespace zorva::errors
