/*
 * Translates one Oracle statement's node list for SQLite or PostgreSQL. Rejection passes throw
 * OracleError first. Shaping, column naming, name resolution and the rewrites then edit the list
 * in place, and a printer turns it into text. The order is fixed: checks see the statement as
 * written, column names are taken before any rewrite, and typing runs after the shape is final but
 * before functions are renamed. The SQLite-only null ordering and scalar-subquery passes run just
 * before printing.
 */
#include "StatementTranslator.h"

#include "ArithmeticRewriter.h"
#include "ColumnNamer.h"
#include "FunctionRewriter.h"
#include "NameResolver.h"
#include "NullOrdering.h"
#include "OracleRefusals.h"
#include "OuterJoinRewriter.h"
#include "PostgresDates.h"
#include "PostgresDialect.h"
#include "PostgresPrinter.h"
#include "RownumRewriter.h"
#include "ScalarSubqueries.h"
#include "SqlPrinter.h"
#include "SqliteDialect.h"
#include "StatementShape.h"
#include "SyntaxCheck.h"
#include "TypeConversions.h"
#include "UnsupportedFeatures.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

void rejectSemicolons(NodeList& nodes)
{
    // The whole tree is searched, so a semicolon cannot carry a second statement even inside
    // parentheses. Oracle reports it as ORA-00911.
    forEachLevel(nodes, [](NodeList& level) {
        for (const Node& node : level)
            if (node.kind == Node::Kind::Semicolon)
                throw OracleError(911, "invalid character");
    });
}

}  // namespace

std::string translateStatement(NodeList nodes, StatementForm form, const Catalog& catalog, Translation* translation)
{
    rejectSemicolons(nodes);
    rejectUnsupported(nodes);
    rejectSqliteDialect(nodes);
    const bool postgres = catalog.dialect == Dialect::Postgres;
    if (postgres)
        rejectPostgresDialect(nodes);
    // The SELECT built for a procedure call has no FROM, so only the Call form is excused from
    // ORA-00923.
    rejectMalformed(nodes, form != StatementForm::Call);
    rejectWhatOracleRefuses(nodes, catalog.columnKind);
    // DML gets its FROM, AS and column-list marks; queries and calls get their parenthesised
    // members reshaped instead.
    if (form == StatementForm::Dml)
        shapeDml(nodes);
    else
        shapeQuery(nodes);
    // Column names come from the statement as written, so they are fixed before any rewrite.
    if (form != StatementForm::Call)
        nameSelectColumns(nodes, catalog.isRoutine);
    // Runs after column naming, so a column written as '' keeps the name taken from its text.
    emptyTextToNull(nodes);
    resolveNames(nodes, catalog.isRoutine, catalog.dialect);
    rewriteOuterJoins(nodes);
    rewriteRownum(nodes);
    // Typed once the statement's shape is final, while its functions still have Oracle's names.
    StatementTypes types = convertByType(nodes, catalog.columnKind, catalog.dialect);
    // With no translation, the typing results are dropped, but the conversions it inserted stay in
    // the nodes. Column kinds are kept only for queries; text parameters are appended for every
    // form.
    if (translation) {
        if (form == StatementForm::Query)
            translation->columnKinds = std::move(types.columnKinds);
        for (std::string& name : types.textParameters)
            translation->textParameters.push_back(std::move(name));
    }
    if (postgres)
        rewriteDateArithmetic(nodes, catalog.columnKind);
    rewriteFunctions(nodes);
    rewriteDivisions(nodes);
    rewriteConcatenations(nodes);
    // PostgreSQL places NULLs as Oracle does and fails a scalar subquery of two rows itself.
    if (postgres)
        return printPostgres(std::move(nodes), catalog.parameters ? *catalog.parameters : std::vector<std::string>());
    // On SQLite, NULL placement and the check for a scalar subquery returning two rows are added
    // by these passes before printing.
    applyOracleNullOrdering(nodes);
    checkScalarSubqueries(nodes);
    return printNodes(nodes);
}

}  // namespace zorva::erpdb::sql
