#pragma once

#include "OracleTranslator.h"
#include "SqlNode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb::sql {

// The session's date format: how a date becomes text where Oracle converts it implicitly.
inline constexpr const char* kDefaultDateFormat = "DD/MM/YYYY";

// Oracle's type of an expression. Null is the untyped NULL literal; Parameter a bind
// variable, typed by the value bound at run time; Unknown what the statement does not
// tell (a routine's result, a column of a table the catalog does not know).
enum class OracleType : std::uint8_t { Unknown, Null, Number, Text, Date, Parameter };

// Number, Text or Date: a type Oracle converts other values to.
bool isConcrete(OracleType type);
const char* typeName(OracleType type);

struct QueryColumns;

// A table, view, inline view or WITH query a query block reads, known by `name`. `query`
// holds the columns of an inline view or WITH query; it is null for a stored table.
struct Source {
    std::string schema, table, name;
    std::shared_ptr<const QueryColumns> query;
};

// The columns of a query, in order, with their names (as the select list gives them,
// quoted names as written) and types. A "*" over a stored table leaves the list incomplete:
// the translator does not know a table's columns, only the type of a named one, and looks
// names up in `starTables`.
struct QueryColumns {
    struct Column {
        std::string name;
        OracleType type;
    };
    std::vector<Column> columns;
    std::vector<Source> starTables;
    bool complete = true;
};

// What is in reach of an expression: the sources of its query block and of the enclosing
// blocks (innermost first), and the WITH queries of the enclosing levels.
struct Scope {
    std::vector<std::vector<Source>> blocks;
    std::vector<Source> withQueries;
};

class ExpressionTypes;

// The scope of each place on a level: its query block's sources (or the UPDATE or DELETE
// target's) before those of the enclosing blocks, with the level's WITH queries.
class LevelScopes {
public:
    LevelScopes(const NodeList& level, const Scope& outer, ExpressionTypes& types);
    LevelScopes(const LevelScopes&) = delete;  // may point into itself
    LevelScopes& operator=(const LevelScopes&) = delete;
    const Scope& at(std::size_t i) const;

private:
    struct Block {
        std::size_t first, last;
        Scope scope;
    };
    const Scope* m_outer;
    std::optional<Scope> m_withQueries;  // the outer scope with this level's WITH queries
    std::vector<Block> m_blocks;
};

// Oracle's type of every expression, as Oracle gives it when it parses a statement: from
// the catalog's column types, the select lists of views, inline views and WITH queries
// (set operators combine their branches', ORA-01790 where they clash), literals,
// operators (a date plus or minus a number is a date, a date minus a date a number;
// ORA-00975 for a date plus a date, ORA-00932 for a date multiplied or divided), each
// function's result, and the first typed branch of CASE, DECODE, NVL, NVL2, COALESCE,
// GREATEST and LEAST. Works on the statement after names are resolved (ORA_SYSDATE(),
// ORA_TO_DATE(day) for DATE literals) and before functions are rewritten.
class ExpressionTypes {
public:
    explicit ExpressionTypes(const ColumnKindLookup& columnKind) : m_columnKind(columnKind) {}

    OracleType of(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope);
    // One primary: a literal, parameter, name, call, bracket or CASE.
    OracleType ofPrimary(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope);
    OracleType ofColumn(const std::string& schema, const std::string& table, const std::string& column) const;
    // The columns a query level gives (its first block's, with its set operators' checked).
    std::shared_ptr<const QueryColumns> columnsOf(const NodeList& query, const Scope& outer);
    // The same for a subquery, remembered by its place in the text.
    std::shared_ptr<const QueryColumns> columnsOf(const Node& subquery, const Scope& outer);
    // The type some of the parts [first, last) of `nodes` give by Oracle's rule of the first
    // typed one (the parts at `first`, `first + step`, ..., and the last one when `withLast`).
    using Parts = std::vector<std::pair<std::size_t, std::size_t>>;
    OracleType firstTyped(const NodeList& nodes, const Parts& parts, std::size_t first, std::size_t step, bool withLast,
                          const Scope& scope);

private:
    OracleType ofTerm(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope);
    OracleType ofCall(const std::string& name, const NodeList& arguments, const Scope& scope);
    OracleType ofCase(const Node& group, const Scope& scope);
    OracleType ofNamedColumn(const std::vector<std::string>& parts, const Scope& scope) const;
    QueryColumns selectList(const NodeList& level, std::size_t listBegin, std::size_t listEnd,
                            const std::vector<Source>& sources, const Scope& scope);

    const ColumnKindLookup& m_columnKind;
    std::map<std::size_t, std::shared_ptr<const QueryColumns>> m_subqueries;  // by offset in the text
};

// Where the comma-separated parts of nodes [begin, end) lie, or of the whole list:
// [first, last) each; none for an empty range.
std::vector<std::pair<std::size_t, std::size_t>> commaParts(const NodeList& nodes, std::size_t begin, std::size_t end);
std::vector<std::pair<std::size_t, std::size_t>> commaParts(const NodeList& nodes);

}  // namespace zorva::erpdb::sql
