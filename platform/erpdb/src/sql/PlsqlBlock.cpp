#include "PlsqlBlock.h"

#include "ExpressionScanner.h"
#include "StatementTranslator.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <optional>

namespace zorva::erpdb::sql {

namespace {

[[noreturn]] void plsqlError(std::string_view sql, std::size_t offset, const std::string& error)
{
    const std::string_view before = sql.substr(0, std::min(offset, sql.size()));
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    throw OracleError(6550, "line " + std::to_string(line) + ", column " + std::to_string(column) + ":\n" + error);
}

// One statement of the block; nothing for NULL.
std::optional<std::string> translateMember(NodeList nodes, std::string_view sql, const Catalog& catalog)
{
    const Node& first = nodes.front();
    if (nodes.size() == 1 && isWord(first, "NULL"))
        return std::nullopt;
    if (isWord(first, "INSERT") || isWord(first, "UPDATE") || isWord(first, "DELETE"))
        return translateStatement(std::move(nodes), StatementForm::Dml, catalog);

    if (std::any_of(nodes.begin(), nodes.end(), [](const Node& node) { return isOperator(node, ":="); }))
        throw OracleError(3001, "unimplemented feature: PL/SQL assignment");
    const std::size_t nameEnd = scan::dottedNameEnd(nodes, 0);
    const bool callShape = nameEnd > 0 && (nameEnd == nodes.size() ||
                                           (nameEnd + 1 == nodes.size() && nodes[nameEnd].kind == Node::Kind::Paren));
    if (!callShape)
        throw OracleError(3001, "unimplemented feature: PL/SQL statement " +
                                    (first.kind == Node::Kind::Word ? first.text : std::string("here")));
    const std::string name = scan::joinedName(nodes, 0, nameEnd);
    if (!catalog.isRoutine(name))
        plsqlError(sql, first.offset, "PLS-00201: identifier '" + name + "' must be declared");
    nodes.insert(nodes.begin(), makeWord("SELECT"));
    return translateStatement(std::move(nodes), StatementForm::Call, catalog);
}

}  // namespace

std::vector<std::string> translateBlock(const SqlTree& tree, std::string_view oracleSql, const Catalog& catalog)
{
    const NodeList& nodes = tree.nodes;
    std::vector<std::string> statements;
    NodeList member;
    bool ended = false;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (ended)
            plsqlError(oracleSql, node.offset, "PLS-00103: Encountered the symbol \"" + node.text + "\"");
        if (node.kind != Node::Kind::Semicolon) {
            member.push_back(node);
            continue;
        }
        if (member.empty())
            plsqlError(oracleSql, node.offset, "PLS-00103: Encountered the symbol \";\"");
        if (isWord(member.front(), "END")) {
            const bool label = member.size() == 2 && member[1].kind == Node::Kind::Word;
            if (member.size() > 2 || (member.size() == 2 && !label))
                plsqlError(oracleSql, member[1].offset, "PLS-00103: Encountered the symbol \"" + member[1].text + "\"");
            if (statements.empty() && i == 2)
                plsqlError(oracleSql, member.front().offset, "PLS-00103: Encountered the symbol \"END\"");
            ended = true;
        } else if (auto statement = translateMember(std::move(member), oracleSql, catalog)) {
            statements.push_back(std::move(*statement));
        }
        member.clear();
    }
    if (!ended)
        plsqlError(oracleSql, oracleSql.size(), "PLS-00103: Encountered the symbol \"end-of-file\"");
    return statements;
}

}  // namespace zorva::erpdb::sql
