// Oracle statements rewritten for PostgreSQL with orafce, checked on the text they produce.
#include "sql/PostgresTranslator.h"

#include "erpdb/OracleError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zorva::erpdb::sql {
namespace {

bool isTestRoutine(std::string_view name)
{
    return name == "ZORVA.PKG_ZORVA.GET_EMPRESA" || name == "ZORVA.PKG_ZORVA.SET_EMPRESA" ||
           name == "ZORVA.PERMISSAO_EMPRESA";
}

// Table T (and Z.T) holds a number N, a date D and a text S.
ColumnKind testColumnKind(std::string_view schema, std::string_view table, std::string_view column)
{
    if ((schema != "" && schema != "Z") || table != "T")
        return ColumnKind::Unknown;
    return column == "N"   ? ColumnKind::Number
           : column == "D" ? ColumnKind::Date
           : column == "S" ? ColumnKind::Text
                           : ColumnKind::Unknown;
}

std::string translated(const std::string& oracleSql)
{
    const Translation t = translateForPostgres(oracleSql, isTestRoutine, testColumnKind);
    std::string joined;
    for (const std::string& statement : t.statements)
        joined += (joined.empty() ? "" : " ; ") + statement;
    return joined;
}

TEST(PostgresTranslatorTest, Scratch)
{
    const char* file = std::getenv("H23D_SCRATCH");
    if (!file)
        GTEST_SKIP();
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        try {
            std::cout << line << "\n  => " << translated(line) << "\n";
        } catch (const OracleError& e) {
            std::cout << line << "\n  !! " << e.what() << "\n";
        }
    }
}

}  // namespace
}  // namespace zorva::erpdb::sql
