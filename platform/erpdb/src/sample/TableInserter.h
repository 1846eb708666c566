#pragma once

#include "erpdb/Session.h"
#include "erpdb/Statement.h"
#include "erpdb/Value.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb::sample {

// Rows for one ERP table, written through a session: one INSERT prepared once, its
// parameters named after the columns (:CODIGO_EMPRESA, ...), bound and run for each row.
class TableInserter {
public:
    TableInserter(Session& session, const std::string& table, std::vector<std::string> columns);

    // One value per column, in the columns' order.
    template <typename... Values>
    void insert(const Values&... values)
    {
        assert(sizeof...(values) == m_columns.size());
        std::size_t column = 0;
        (m_statement->bind(m_columns[column++], toValue(values)), ...);
        m_statement->execute();
    }

private:
    static Value toValue(std::int64_t value) { return Value::integer(value); }
    static Value toValue(double value) { return Value::real(value); }
    static Value toValue(DateTime value) { return Value::date(value); }
    static Value toValue(bool value) { return Value::integer(value ? 1 : 0); }
    static Value toValue(const std::string& value) { return Value::text(value); }
    static Value toValue(const Blob& value) { return value.empty() ? Value::null() : Value::blob(value); }
    template <typename T>
    static Value toValue(const std::optional<T>& value)
    {
        return value ? toValue(*value) : Value::null();
    }

    std::vector<std::string> m_columns;
    std::unique_ptr<Statement> m_statement;
};

// A day number of the model as a date; none stays none.
inline DateTime day(double days)
{
    return {days};
}
inline std::optional<DateTime> day(const std::optional<double>& days)
{
    return days ? std::optional<DateTime>(DateTime{*days}) : std::nullopt;
}

}  // namespace zorva::erpdb::sample
