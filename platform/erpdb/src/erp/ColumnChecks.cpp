#include "ColumnChecks.h"

#include "AsciiCase.h"
#include "Connection.h"
#include "Schema.h"
#include "functions/FunctionCall.h"

#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zorva::erpdb {
namespace {

// Oracle's numbers are below 1E126 in magnitude.
constexpr std::size_t kMaxIntegerDigits = 126;

struct ColumnRule {
    enum class Type { Number, Date, Text };
    std::string column;
    std::string quotedName;  // "SCHEMA"."TABLE"."COLUMN", as Oracle's messages write it
    Type type = Type::Text;
    int size = 0;  // VARCHAR2's bytes or NUMBER's precision; 0 when none is declared
    int scale = 0;
};

struct TableRules {
    std::string schema, table;
    std::vector<ColumnRule> columns;
};

// The rule of a declared type, none for types stored as they come (BLOB, CLOB).
std::optional<ColumnRule> ruleOf(const std::string& declared)
{
    const std::string type = upperAscii(declared);
    const std::string base = type.substr(0, type.find('('));
    ColumnRule rule;
    if (const auto open = type.find('('); open != std::string::npos) {
        char* end = nullptr;
        rule.size = static_cast<int>(std::strtol(type.c_str() + open + 1, &end, 10));
        if (*end == ',')
            rule.scale = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    }
    if (base == "NUMBER" || base == "FLOAT")
        rule.type = ColumnRule::Type::Number;
    else if (base == "INTEGER")
        rule = {{}, {}, ColumnRule::Type::Number, 38, 0};
    else if (base == "DATE")
        rule.type = ColumnRule::Type::Date;
    else if (base == "VARCHAR2" || base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR2")
        rule.type = ColumnRule::Type::Text;
    else
        return std::nullopt;
    return rule;
}

std::vector<TableRules> readRules(sqlite3* db)
{
    std::vector<TableRules> tables;
    for (const SchemaDefinition& schema : erpSchemas()) {
        if (schema.name == "SYSTEM")
            continue;  // the data dictionary: written by installation work only
        for (const std::string& ddl : schema.ddl) {
            constexpr std::string_view create = "CREATE TABLE ";
            if (!ddl.starts_with(create))
                continue;
            TableRules table{schema.name, ddl.substr(create.size(), ddl.find(' ', create.size()) - create.size()), {}};
            StatementHandle columns(db, "PRAGMA " + table.schema + ".table_info(" + table.table + ")");
            while (columns.step()) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
                const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
                if (std::optional<ColumnRule> rule = ruleOf(declared ? declared : "")) {
                    rule->column = name;
                    rule->quotedName = "\"" + table.schema + "\".\"" + table.table + "\".\"" + rule->column + "\"";
                    table.columns.push_back(std::move(*rule));
                }
            }
            tables.push_back(std::move(table));
        }
    }
    return tables;
}

// The schemas never change under a process, so the rules are read once.
const std::vector<TableRules>& rules(sqlite3* db = nullptr)
{
    static const std::vector<TableRules> tables = readRules(db);
    return tables;
}

// What a valid value is stored as: as it came, or converted as Oracle converts it.
using Stored = std::variant<std::monostate, sql::Decimal, double>;

Stored checkNumber(const sql::FunctionCall& call, int i, const ColumnRule& rule)
{
    const std::optional<sql::Decimal> number = call.number(i);  // ORA-01722 for text that is none
    if (!number)
        return {};
    if (number->integerDigits().size() > kMaxIntegerDigits)
        throw OracleError(1426, "numeric overflow");
    if (rule.size == 0)
        return call.isText(i) ? Stored(*number) : Stored();
    const sql::Decimal rounded = number->rounded(rule.scale);
    if (static_cast<int>(rounded.integerDigits().size()) > rule.size - rule.scale)
        throw OracleError(1438, "value larger than specified precision allowed for this column");
    const bool changed = call.isText(i) || rounded.toText() != number->toText();
    return changed ? Stored(rounded) : Stored();
}

Stored checkValue(const sql::FunctionCall& call, int i, const ColumnRule& rule)
{
    switch (rule.type) {
    case ColumnRule::Type::Number:
        return checkNumber(call, i, rule);
    case ColumnRule::Type::Date: {
        const std::optional<double> day = call.date(i);  // ORA-01841 out of range; the format's error for text
        return day && call.isText(i) ? Stored(*day) : Stored();
    }
    case ColumnRule::Type::Text: {
        const std::optional<std::string> text = call.text(i);
        if (text && rule.size > 0 && text->size() > static_cast<std::size_t>(rule.size))
            throw OracleError(12899, "value too large for column " + rule.quotedName +
                                         " (actual: " + std::to_string(text->size()) +
                                         ", maximum: " + std::to_string(rule.size) + ")");
        return {};
    }
    }
    return {};
}

const TableRules& tableOf(const sql::FunctionCall& call)
{
    const std::vector<TableRules>& tables = rules();
    const std::optional<std::int64_t> index = call.integer(0);
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= tables.size())
        throw OracleError(600, "internal error code, arguments: [column checks of an unknown table]");
    return tables[static_cast<std::size_t>(*index)];
}

// ORA_CHECK_ROW(table, value...): fails with Oracle's error for the first value its column
// does not take.
void checkRow(sql::FunctionCall& call)
{
    const TableRules& table = tableOf(call);
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        checkValue(call, static_cast<int>(c) + 1, table.columns[c]);
    call.setNull();
}

// ORA_ROW_UNSTORED(table, value...): 1 when a value is to be stored converted.
void rowUnstored(sql::FunctionCall& call)
{
    const TableRules& table = tableOf(call);
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (!std::holds_alternative<std::monostate>(checkValue(call, static_cast<int>(c) + 1, table.columns[c])))
            return call.setNumber(sql::Decimal::fromInteger(1));
    call.setNumber(sql::Decimal());
}

// ORA_STORED_VALUE(table, column, value): the value as its column stores it.
void storedValue(sql::FunctionCall& call)
{
    const TableRules& table = tableOf(call);
    const std::optional<std::int64_t> column = call.integer(1);
    if (!column || *column < 0 || static_cast<std::size_t>(*column) >= table.columns.size())
        throw OracleError(600, "internal error code, arguments: [column checks of an unknown column]");
    const Stored stored = checkValue(call, 2, table.columns[static_cast<std::size_t>(*column)]);
    if (const auto* number = std::get_if<sql::Decimal>(&stored))
        call.setNumber(*number);
    else if (const auto* day = std::get_if<double>(&stored))
        call.setReal(*day);
    else
        call.setArgument(2);
}

std::string triggerSql(const TableRules& table, std::size_t index, const char* when, const char* event)
{
    std::string values = std::to_string(index);
    for (const ColumnRule& column : table.columns)
        values += ", NEW." + column.column;
    const std::string name = std::string("ZORVA_") + when + "_" + event + "_" + table.schema + "_" + table.table;
    const std::string on = table.schema + "." + table.table;
    if (std::string_view(when) == "CHECK")
        return "CREATE TEMP TRIGGER " + name + " BEFORE " + event + " ON " + on + " BEGIN SELECT ORA_CHECK_ROW(" +
               values + "); END";
    // A trigger's statements name the table without its schema; the ERP's table names are
    // unique across its schemas.
    std::string assignments;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        assignments += std::string(c ? ", " : "") + table.columns[c].column + " = ORA_STORED_VALUE(" +
                       std::to_string(index) + ", " + std::to_string(c) + ", " + table.columns[c].column + ")";
    return "CREATE TEMP TRIGGER " + name + " AFTER " + event + " ON " + on + " WHEN ORA_ROW_UNSTORED(" + values +
           ") BEGIN UPDATE " + table.table + " SET " + assignments + " WHERE ROWID = NEW.ROWID; END";
}

}  // namespace

void installColumnChecks(sqlite3* db)
{
    const std::vector<TableRules>& tables = rules(db);
    sql::registerFunction(db, "ORA_CHECK_ROW", -1, -1, checkRow);
    sql::registerFunction(db, "ORA_ROW_UNSTORED", -1, -1, rowUnstored);
    sql::registerFunction(db, "ORA_STORED_VALUE", 3, 3, storedValue);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (tables[t].columns.empty())
            continue;
        for (const char* when : {"CHECK", "STORE"})
            for (const char* event : {"INSERT", "UPDATE"}) {
                StatementHandle create(db, triggerSql(tables[t], t, when, event));
                create.run();
            }
    }
}

}  // namespace zorva::erpdb
