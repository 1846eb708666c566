#include "BuiltinFunctions.h"

#include <algorithm>
#include <array>

namespace zorva::erpdb::sql {

namespace {

constexpr std::array<BuiltinFunction, 50> kBuiltins = {{
    {"ABS", 1, 1},        {"ADD_MONTHS", 2, 2}, {"ASCII", 1, 1},       {"AVG", 1, 1},      {"CEIL", 1, 1},
    {"CHR", 1, 1},        {"COALESCE", 2, -1},  {"CONCAT", 2, 2},      {"COUNT", 1, 1},    {"DECODE", 3, -1},
    {"DENSE_RANK", 0, 0}, {"EXTRACT", 1, 1},    {"FIRST_VALUE", 1, 1}, {"FLOOR", 1, 1},    {"GREATEST", 1, -1},
    {"INITCAP", 1, 1},    {"INSTR", 2, 4},      {"LAG", 1, 3},         {"LAST_DAY", 1, 1}, {"LAST_VALUE", 1, 1},
    {"LEAD", 1, 3},       {"LEAST", 1, -1},     {"LENGTH", 1, 1},      {"LOWER", 1, 1},    {"LPAD", 2, 3},
    {"LTRIM", 1, 2},      {"MAX", 1, 1},        {"MIN", 1, 1},         {"MOD", 2, 2},      {"MONTHS_BETWEEN", 2, 2},
    {"NEXT_DAY", 2, 2},   {"NULLIF", 2, 2},     {"NVL", 2, 2},         {"NVL2", 3, 3},     {"RANK", 0, 0},
    {"REPLACE", 2, 3},    {"ROUND", 1, 2},      {"ROW_NUMBER", 0, 0},  {"RPAD", 2, 3},     {"RTRIM", 1, 2},
    {"SIGN", 1, 1},       {"SUBSTR", 2, 3},     {"SUM", 1, 1},         {"TO_CHAR", 1, 2},  {"TO_DATE", 1, 2},
    {"TO_NUMBER", 1, 2},  {"TRANSLATE", 3, 3},  {"TRIM", 1, 1},        {"TRUNC", 1, 2},    {"UPPER", 1, 1},
}};
static_assert(std::is_sorted(kBuiltins.begin(), kBuiltins.end(),
                             [](const BuiltinFunction& a, const BuiltinFunction& b) { return a.name < b.name; }));

constexpr std::array<std::string_view, 33> kUnsupported = {
    "BITAND",
    "CAST",
    "CORR",
    "COVAR_POP",
    "CUBE",
    "CUME_DIST",
    "DUMP",
    "EXP",
    "GROUPING",
    "GROUPING_ID",
    "LISTAGG",
    "LN",
    "LOG",
    "MEDIAN",
    "NLS_LOWER",
    "NLS_UPPER",
    "NTILE",
    "NUMTODSINTERVAL",
    "PERCENT_RANK",
    "POWER",
    "RATIO_TO_REPORT",
    "REGEXP_INSTR",
    "REGEXP_LIKE",
    "REGEXP_REPLACE",
    "REGEXP_SUBSTR",
    "ROLLUP",
    "SQRT",
    "STDDEV",
    "SYS_CONNECT_BY_PATH",
    "SYS_CONTEXT",
    "TO_TIMESTAMP",
    "USERENV",
    "VARIANCE",
};
static_assert(std::is_sorted(kUnsupported.begin(), kUnsupported.end()));

constexpr std::array<std::string_view, 9> kGroupFunctions = {"AVG",    "COUNT", "LISTAGG", "MAX",     "MEDIAN",
                                                             "MIN",    "STDDEV", "SUM",    "VARIANCE"};
static_assert(std::is_sorted(kGroupFunctions.begin(), kGroupFunctions.end()));

}  // namespace

std::optional<BuiltinFunction> findBuiltin(std::string_view upperName)
{
    const auto found = std::lower_bound(kBuiltins.begin(), kBuiltins.end(), upperName,
                                        [](const BuiltinFunction& f, std::string_view n) { return f.name < n; });
    if (found == kBuiltins.end() || found->name != upperName)
        return std::nullopt;
    return *found;
}

bool isGroupFunction(std::string_view upperName)
{
    return std::binary_search(kGroupFunctions.begin(), kGroupFunctions.end(), upperName);
}

bool isUnsupportedBuiltin(std::string_view upperName)
{
    return std::binary_search(kUnsupported.begin(), kUnsupported.end(), upperName);
}

}  // namespace zorva::erpdb::sql
