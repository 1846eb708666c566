/*
 * Prepares the single INSERT that a TableInserter binds and runs for each row, with one named
 * parameter per column.
 */
#include "sample/TableInserter.h"

namespace zorva::erpdb::sample {
namespace {

// Columns {A, B} for table T give INSERT INTO T (A, B) VALUES (:A, :B).
std::string insertStatement(const std::string& table, const std::vector<std::string>& columns)
{
    std::string names, parameters;
    for (const std::string& column : columns) {
        const char* separator = names.empty() ? "" : ", ";
        names += separator + column;
        parameters += separator + (":" + column);
    }
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + parameters + ")";
}

}  // namespace

// m_columns is declared before m_statement, so it is already filled when the statement is built
// from it.
TableInserter::TableInserter(Session& session, const std::string& table, std::vector<std::string> columns)
    : m_columns(std::move(columns)), m_statement(session.prepare(insertStatement(table, m_columns)))
{}

}  // namespace zorva::erpdb::sample
