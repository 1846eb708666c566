#include "StatementTranslator.h"

#include "ArithmeticRewriter.h"
#include "ColumnNamer.h"
#include "DateExpressions.h"
#include "FunctionRewriter.h"
#include "ImplicitConversions.h"
#include "NameResolver.h"
#include "NullOrdering.h"
#include "OracleRefusals.h"
#include "OuterJoinRewriter.h"
#include "RownumRewriter.h"
#include "ScalarSubqueries.h"
#include "SqlPrinter.h"
#include "SqliteDialect.h"
#include "StatementShape.h"
#include "SyntaxCheck.h"
#include "UnsupportedFeatures.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

void rejectSemicolons(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        for (const Node& node : level)
            if (node.kind == Node::Kind::Semicolon)
                throw OracleError(911, "invalid character");
    });
}

}  // namespace

std::string translateStatement(NodeList nodes, StatementForm form, const Catalog& catalog,
                               std::vector<bool>* dateColumns)
{
    rejectSemicolons(nodes);
    rejectUnsupported(nodes);
    rejectSqliteDialect(nodes);
    rejectMalformed(nodes, form != StatementForm::Call);
    rejectWhatOracleRefuses(nodes, catalog.columnKind);
    if (form == StatementForm::Dml)
        shapeDml(nodes);
    else
        shapeQuery(nodes);
    // Column names come from the statement as written, so they are fixed before any rewrite.
    if (form != StatementForm::Call)
        nameSelectColumns(nodes, catalog.isRoutine);
    emptyTextToNull(nodes);
    resolveNames(nodes, catalog.isRoutine);
    rewriteOuterJoins(nodes);
    rewriteRownum(nodes);
    rewriteFunctions(nodes);
    convertImplicitly(nodes, catalog.columnKind);
    rewriteDivisions(nodes);
    rewriteConcatenations(nodes);
    applyOracleNullOrdering(nodes);
    if (dateColumns)
        *dateColumns = sql::dateColumns(nodes).value_or(std::vector<bool>{});
    checkScalarSubqueries(nodes);
    return printNodes(nodes);
}

}  // namespace zorva::erpdb::sql
