#include "OracleTranslator.h"

#include "OracleLexer.h"
#include "PlsqlBlock.h"
#include "SetRole.h"
#include "SqlTreeBuilder.h"
#include "StatementTranslator.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>

namespace zorva::erpdb::sql {

namespace {

// Oracle statements that exist but that this database does not run.
constexpr std::array<std::string_view, 17> kUnsupportedStatements = {
    "ALTER",     "ANALYZE", "CALL", "COMMENT", "COMMIT", "CREATE", "DECLARE",  "DROP",     "EXPLAIN",
    "FLASHBACK", "GRANT",   "LOCK", "MERGE",   "RENAME", "REVOKE", "ROLLBACK", "TRUNCATE",
};

struct Opening {
    std::string first, second;  // the first two words, upper-cased ("" when not a word)
    bool parenthesis = false;   // the statement starts with "("
};

Opening readOpening(std::string_view oracleSql)
{
    Opening opening;
    OracleLexer lexer(oracleSql);
    int words = 0;
    while (words < 2) {
        std::optional<OracleLexer::Token> token = lexer.next();
        if (!token)
            break;
        if (token->kind == OracleLexer::Token::Kind::Comment)
            continue;
        if (words == 0 && token->kind == OracleLexer::Token::Kind::OpenParen)
            opening.parenthesis = true;
        const std::string text = token->kind == OracleLexer::Token::Kind::Word ? token->text : std::string();
        (words == 0 ? opening.first : opening.second) = text;
        ++words;
    }
    return opening;
}

std::string trailingComments(const SqlTree& tree)
{
    return tree.trailing.empty() ? std::string() : " " + tree.trailing;
}

}  // namespace

std::string routineFunctionName(std::string_view qualifiedUpperName)
{
    std::string name;
    for (const char c : qualifiedUpperName)
        name += c == '.' ? std::string("__") : std::string(1, c);
    return name;
}

Translation translate(std::string_view oracleSql, const RoutineLookup& isRoutine, const ColumnKindLookup& columnKind)
{
    return translateFor(oracleSql, isRoutine, columnKind, Dialect::Sqlite);
}

Translation translateFor(std::string_view oracleSql, const RoutineLookup& isRoutine, const ColumnKindLookup& columnKind,
                         Dialect dialect)
{
    // SQLite reads a statement only up to a NUL byte, so the text it ran would not be the
    // text checked here: a NUL in a comment could hide the WHERE of a DELETE.
    if (oracleSql.find('\0') != std::string_view::npos)
        throw OracleError(911, "invalid character");
    Translation translation;
    const Opening opening = readOpening(oracleSql);
    const std::string& first = opening.first;
    if (first == "SET" && opening.second == "ROLE") {
        parseSetRole(oracleSql, translation);
        return translation;
    }

    SqlTree tree = buildTree(oracleSql);
    if (tree.nodes.empty())
        throw OracleError(900, "invalid SQL statement");
    translation.parameters = tree.parameters;
    const Catalog catalog{isRoutine, columnKind, dialect, &translation.parameters};
    if (first == "SELECT" || first == "WITH" || opening.parenthesis) {
        translation.kind = Translation::Kind::Query;
        translation.statements.push_back(
            translateStatement(std::move(tree.nodes), StatementForm::Query, catalog, &translation) +
            trailingComments(tree));
    } else if (first == "INSERT" || first == "UPDATE" || first == "DELETE") {
        translation.kind = Translation::Kind::Dml;
        translation.statements.push_back(
            translateStatement(std::move(tree.nodes), StatementForm::Dml, catalog, &translation) +
            trailingComments(tree));
    } else if (first == "BEGIN") {
        translation.kind = Translation::Kind::Block;
        translation.statements = translateBlock(tree, oracleSql, catalog);
    } else if (std::find(kUnsupportedStatements.begin(), kUnsupportedStatements.end(), first) !=
               kUnsupportedStatements.end()) {
        throw OracleError(3001, "unimplemented feature: " + first + " statement");
    } else {
        throw OracleError(900, "invalid SQL statement");
    }
    return translation;
}

}  // namespace zorva::erpdb::sql
