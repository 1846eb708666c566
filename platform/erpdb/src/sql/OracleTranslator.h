#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::erpdb::sql {

// What the translator knows of the ERP's stored routines: a routine is called by its
// qualified upper-case name ("ZORVA.PKG_ZORVA.GET_EMPRESA", "ZORVA.PERMISSAO_EMPRESA") and
// runs as the SQLite function of the same name with the dots replaced by "__"
// ("ZORVA__PKG_ZORVA__GET_EMPRESA"). Procedures are functions whose result is ignored.
using RoutineLookup = std::function<bool(std::string_view qualifiedUpperName)>;
// What the translator may ask of the database's tables and views: the kind of value a
// column holds, by schema (empty for an unqualified name), table and column, all
// upper-case; Unknown for a column or table it does not know. Implicit conversions follow it.
enum class ColumnKind { Unknown, Number, Date, Text };
using ColumnKindLookup =
    std::function<ColumnKind(std::string_view schema, std::string_view table, std::string_view column)>;

// The SQLite function a routine runs as.
std::string routineFunctionName(std::string_view qualifiedUpperName);

// An Oracle statement rewritten for SQLite.
struct Translation {
    enum class Kind { Query, Dml, Block, SetRole };
    Kind kind = Kind::Query;
    // SQLite statements to run in order: one for a query or a DML statement, one per
    // statement of a PL/SQL block (a procedure call becomes "SELECT routine(args)"),
    // none for SET ROLE.
    std::vector<std::string> statements;
    // Oracle parameter names, upper-cased, in order of first appearance over the whole text.
    // In the SQLite text each appears as ":NAME" with NAME upper-cased.
    std::vector<std::string> parameters;
    // For a query, one entry per result column: its type as Oracle describes it (Unknown
    // where the statement does not tell, as for a bind variable alone). Empty when a "*"
    // covers a stored table, whose column count the translator does not know; SQLite
    // reports the declared types of such columns itself.
    std::vector<ColumnKind> columnKinds;
    // Bind variables used where Oracle needs text (||, a character function, LIKE, TO_CHAR
    // without a format): a date bound to one would be written in the session's date format,
    // a conversion the translation cannot know to write, so binding one fails (ORA-03001).
    std::vector<std::string> textParameters;
    // For SET ROLE: the role (a word upper-cased, a quoted name as written) and the
    // password given after IDENTIFIED BY.
    std::string role;
    std::string rolePassword;
};

// Rewrites one Oracle statement. Throws OracleError: ORA-00900 for an empty or unknown
// statement; for malformed text ORA-00907 (missing ")"), ORA-00933, ORA-00905 (CASE
// without END), ORA-01756 (unterminated literal), ORA-00911 (invalid character, also a
// ";" after a SQL statement and a NUL byte anywhere); ORA-00904 for an unknown function or routine; ORA-00909 for
// a wrong number of arguments; ORA-06550 for a malformed PL/SQL block or an unknown
// procedure; Oracle's outer join errors (ORA-01719, 01468, 01416, 25156, 30563);
// ORA-03001 (unimplemented feature, naming the construct) for anything it cannot
// translate faithfully; Oracle's type errors (ORA-00932, 00975, 01790). Without
// `columnKind` no column's kind is known.
Translation translate(std::string_view oracleSql, const RoutineLookup& isRoutine,
                      const ColumnKindLookup& columnKind = {});

}  // namespace zorva::erpdb::sql
