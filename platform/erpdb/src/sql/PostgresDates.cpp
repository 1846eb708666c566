#include "PostgresDates.h"

#include "ExpressionScanner.h"
#include "ExpressionTypes.h"

namespace zorva::erpdb::sql {

namespace {

NodeList slice(const NodeList& nodes, std::size_t first, std::size_t last)
{
    return NodeList(nodes.begin() + static_cast<std::ptrdiff_t>(first),
                    nodes.begin() + static_cast<std::ptrdiff_t>(last));
}

class DateArithmetic {
public:
    explicit DateArithmetic(const ColumnKindLookup& columnKind) : m_types(columnKind) {}

    void rewriteLevel(NodeList& level, const Scope& outer)
    {
        {
            const LevelScopes scopes(level, outer, m_types);
            for (std::size_t i = 0; i < level.size(); ++i)
                if (level[i].kind == Node::Kind::Paren || level[i].kind == Node::Kind::Case)
                    rewriteLevel(level[i].children, scopes.at(i));
        }
        for (std::size_t i = 0; i < level.size();) {
            const std::size_t end = scan::expressionEnd(level, i);
            if (end == i) {
                ++i;
                continue;
            }
            const LevelScopes scopes(level, outer, m_types);
            i = rewriteChain(level, i, end, scopes.at(i));
        }
    }

private:
    ExpressionTypes m_types;

    OracleType typeOf(const NodeList& nodes, const Scope& scope) { return m_types.of(nodes, 0, nodes.size(), scope); }

    static bool isNumeric(OracleType type) { return type == OracleType::Number || type == OracleType::Null; }

    // The terms of [first, last) joined by + and -; returns the chain's new end.
    std::size_t rewriteChain(NodeList& level, std::size_t first, std::size_t last, const Scope& scope)
    {
        for (std::size_t i = first; i < last; ++i)
            if (isOperator(level[i], "||"))
                return last;  // dates there were made text by the typing pass
        std::size_t termEnd = scan::termEnd(level, first);
        NodeList result = slice(level, first, termEnd);
        OracleType type = typeOf(result, scope);
        bool changed = false;
        for (std::size_t op = termEnd; op < last;) {
            const std::size_t next = scan::termEnd(level, op + 1);
            NodeList term = slice(level, op + 1, next);
            const OracleType termType = typeOf(term, scope);
            const bool minus = isOperator(level[op], "-");
            if (type == OracleType::Date && termType == OracleType::Date && minus) {
                result = makeCall("ORA_DAYS_BETWEEN", argumentList(std::move(result), std::move(term)));
                changed = true;
            } else if (type == OracleType::Date && isNumeric(termType)) {
                NodeList days = minus ? NodeList{makeOperator("-"), makeParen(std::move(term))} : std::move(term);
                result = makeCall("ORA_ADD_DAYS", argumentList(std::move(result), std::move(days)));
                changed = true;
            } else if (isNumeric(type) && termType == OracleType::Date && !minus) {
                result = makeCall("ORA_ADD_DAYS", argumentList(std::move(term), std::move(result)));
                changed = true;
            } else {
                result.push_back(level[op]);
                result.insert(result.end(), std::make_move_iterator(term.begin()), std::make_move_iterator(term.end()));
            }
            type = typeOf(result, scope);
            op = next;
        }
        if (!changed)
            return last;
        const std::size_t size = result.size();
        replaceNodes(level, first, last, std::move(result));
        return first + size;
    }
};

}  // namespace

void rewriteDateArithmetic(NodeList& nodes, const ColumnKindLookup& columnKind)
{
    DateArithmetic(columnKind).rewriteLevel(nodes, {});
}

}  // namespace zorva::erpdb::sql
