#pragma once

// The database the translator tests assume, and their table of rewrites, for either engine.
#include "sql/OracleTranslator.h"

#include "erpdb/OracleError.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zorva::erpdb::sql::testing {

inline bool isTestRoutine(std::string_view name)
{
    return name == "ZORVA.PKG_ZORVA.GET_EMPRESA" || name == "ZORVA.PKG_ZORVA.SET_EMPRESA" ||
           name == "ZORVA.PERMISSAO_EMPRESA" || name == "ZORVA.SET_NLS_PARAMETERS" ||
           name == "ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA";
}

// Table T (and Z.T) holds a number N, a date D and a text S.
inline ColumnKind testColumnKind(std::string_view schema, std::string_view table, std::string_view column)
{
    if ((schema != "" && schema != "Z") || table != "T")
        return ColumnKind::Unknown;
    return column == "N"   ? ColumnKind::Number
           : column == "D" ? ColumnKind::Date
           : column == "S" ? ColumnKind::Text
                           : ColumnKind::Unknown;
}

using Translator = Translation (*)(std::string_view, const RoutineLookup&, const ColumnKindLookup&);

// The statements of a translation, joined by " ; ".
inline std::string translatedWith(Translator translator, const std::string& oracleSql)
{
    const Translation t = translator(oracleSql, isTestRoutine, testColumnKind);
    std::string joined;
    for (const std::string& statement : t.statements)
        joined += (joined.empty() ? "" : " ; ") + statement;
    return joined;
}

struct Rewrite {
    const char* oracle;
    const char* expected;
};

inline void expectRewrites(Translator translator, const std::vector<Rewrite>& cases)
{
    for (const Rewrite& c : cases) {
        try {
            EXPECT_EQ(translatedWith(translator, c.oracle), c.expected) << c.oracle;
        } catch (const OracleError& error) {
            ADD_FAILURE() << c.oracle << "\n  failed: " << error.what();
        }
    }
}

}  // namespace zorva::erpdb::sql::testing
