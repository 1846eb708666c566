#include "ImplicitConversions.h"

#include "ExpressionScanner.h"
#include "OperandKinds.h"
#include "OracleKeywords.h"

#include <algorithm>
#include <optional>

namespace zorva::erpdb::sql {

namespace {

bool isComparison(const Node& node)
{
    if (node.kind != Node::Kind::Operator)
        return false;
    const std::string& op = node.text;
    return op == "=" || op == "<>" || op == "!=" || op == "^=" || op == "~=" || op == "<" || op == ">" || op == "<=" ||
           op == ">=";
}

bool isArithmetic(const Node& node)
{
    return isOperator(node, "+") || isOperator(node, "-") || isOperator(node, "*") || isOperator(node, "/");
}

// Where an operand to the left of a comparison cannot reach past.
bool isBoundary(const Node& node)
{
    return node.kind == Node::Kind::Comma || node.kind == Node::Kind::Semicolon || isComparison(node) ||
           (node.kind == Node::Kind::Word && isKeyword(node.text));
}

bool needsConversion(Holds holds)
{
    return holds == Holds::Text || holds == Holds::Parameter;
}

// The function converting a text for comparison with what `other` holds, if any.
const char* converterFor(Holds other)
{
    if (other == Holds::Number)
        return "ORA_NUMBER_OF";
    if (other == Holds::Date)
        return "ORA_TO_DATE";
    return nullptr;
}

struct Wrap {
    std::size_t first, last;
    const char* function;
};

class Converter {
public:
    explicit Converter(const ColumnKindLookup& columnKind) : m_kinds(columnKind) {}

    void convertLevel(NodeList& level, const Scope& outer)
    {
        {
            const LevelScopes scopes(level, outer);
            for (std::size_t i = 0; i < level.size(); ++i)
                if (level[i].kind == Node::Kind::Paren || level[i].kind == Node::Kind::Case)
                    convertLevel(level[i].children, scopes.at(i));
        }
        // Arithmetic first: its conversions then sit inside the operands compared. The
        // scopes are worked out again after each pass, which moves nodes.
        apply(level, arithmeticWraps(level, LevelScopes(level, outer)));
        apply(level, comparisonWraps(level, LevelScopes(level, outer)));
        convertInsertedValues(level);
    }

private:
    OperandKinds m_kinds;

    // A text operand of + - * /, where Oracle wants a number.
    std::vector<Wrap> arithmeticWraps(const NodeList& level, const LevelScopes& scopes) const
    {
        std::vector<Wrap> wraps;
        std::size_t i = 0;
        while (i < level.size()) {
            const std::size_t end = i > 0 && level[i - 1].kind == Node::Kind::Dot ? i : scan::primaryEnd(level, i);
            if (end == i) {
                ++i;
                continue;
            }
            const bool arithmetic =
                (i > 0 && isArithmetic(level[i - 1])) || (end < level.size() && isArithmetic(level[end]));
            if (arithmetic && m_kinds.ofPrimary(level, i, end, scopes.at(i)) == Holds::Text)
                wraps.push_back({i, end, "ORA_NUMBER_OF"});
            i = end;
        }
        return wraps;
    }

    // Where the operand ending at `end` starts, or nothing when it cannot be told.
    static std::optional<std::size_t> operandBefore(const NodeList& level, std::size_t end)
    {
        std::size_t first = end;
        while (first > 0 && !isBoundary(level[first - 1]))
            --first;
        if (first == end || scan::expressionEnd(level, first) != end)
            return std::nullopt;
        return first;
    }

    // Converts the one side of a comparison that needs it; an assigned column (SET c = ...)
    // is never converted itself.
    void compare(const NodeList& level, std::size_t leftFirst, std::size_t leftLast, std::size_t rightFirst,
                 std::size_t rightLast, const Scope& scope, std::vector<Wrap>& wraps) const
    {
        const Holds left = m_kinds.of(level, leftFirst, leftLast, scope);
        const Holds right = m_kinds.of(level, rightFirst, rightLast, scope);
        if (const char* function = converterFor(left); function && needsConversion(right)) {
            wraps.push_back({rightFirst, rightLast, function});
        } else if (const char* leftFunction = converterFor(right); leftFunction && needsConversion(left)) {
            const bool assigned = leftFirst > 0 && (isWord(level[leftFirst - 1], "SET") ||
                                                    level[leftFirst - 1].kind == Node::Kind::Comma);
            if (!assigned)
                wraps.push_back({leftFirst, leftLast, leftFunction});
        }
    }

    std::vector<Wrap> comparisonWraps(NodeList& level, const LevelScopes& scopes) const
    {
        std::vector<Wrap> wraps;
        for (std::size_t k = 0; k < level.size(); ++k) {
            const Node& node = level[k];
            if (isComparison(node)) {
                const auto left = operandBefore(level, k);
                const std::size_t rightEnd = scan::expressionEnd(level, k + 1);
                if (left && rightEnd > k + 1)
                    compare(level, *left, k, k + 1, rightEnd, scopes.at(k), wraps);
                continue;
            }
            if (!isWord(node, "BETWEEN") && !isWord(node, "IN"))
                continue;
            const std::size_t leftEnd = k > 0 && isWord(level[k - 1], "NOT") ? k - 1 : k;
            const auto left = operandBefore(level, leftEnd);
            if (!left)
                continue;
            const Scope& scope = scopes.at(k);
            const char* function = converterFor(m_kinds.of(level, *left, leftEnd, scope));
            if (!function)
                continue;
            if (isWord(node, "IN")) {
                if (k + 1 < level.size() && level[k + 1].kind == Node::Kind::Paren && !isSubquery(level[k + 1]))
                    convertList(level[k + 1], function, scope);
                continue;
            }
            const std::size_t lowEnd = scan::expressionEnd(level, k + 1);
            if (lowEnd == k + 1 || lowEnd >= level.size() || !isWord(level[lowEnd], "AND"))
                continue;
            const std::size_t highEnd = scan::expressionEnd(level, lowEnd + 1);
            for (const auto& [first, last] : {std::pair{k + 1, lowEnd}, std::pair{lowEnd + 1, highEnd}})
                if (last > first && needsConversion(m_kinds.of(level, first, last, scope)))
                    wraps.push_back({first, last, function});
        }
        return wraps;
    }

    // INSERT INTO table (columns) VALUES (values): each value as its column holds it.
    void convertInsertedValues(NodeList& level) const
    {
        if (level.size() < 6 || !isWord(level[0], "INSERT"))
            return;
        const std::size_t nameEnd = scan::dottedNameEnd(level, 2);
        if (nameEnd + 2 >= level.size() || !level[nameEnd].columnList || !isWord(level[nameEnd + 1], "VALUES") ||
            level[nameEnd + 2].kind != Node::Kind::Paren)
            return;
        const Source target = sourceAt(level, 2, nameEnd, {});
        std::vector<NodeList> columns = splitAtCommas(level[nameEnd].children);
        std::vector<NodeList> values = splitAtCommas(std::move(level[nameEnd + 2].children));
        for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
            const NodeList& column = columns[i];
            if (column.size() != 1 || !isNameNode(column.front()) || target.table.empty())
                continue;
            const char* function = converterFor(m_kinds.ofColumn(target.schema, target.table, column.front().text));
            if (function && needsConversion(m_kinds.of(values[i], 0, values[i].size(), {})))
                values[i] = makeCall(function, argumentList(std::move(values[i])));
        }
        level[nameEnd + 2].children = joinWithCommas(std::move(values));
    }

    void convertList(Node& list, const char* function, const Scope& scope) const
    {
        std::vector<NodeList> items = splitAtCommas(std::move(list.children));
        for (NodeList& item : items)
            if (needsConversion(m_kinds.of(item, 0, item.size(), scope)))
                item = makeCall(function, argumentList(std::move(item)));
        list.children = joinWithCommas(std::move(items));
    }

    // Wraps do not overlap; applied from the last, each leaves the earlier ones in place.
    static void apply(NodeList& level, std::vector<Wrap> wraps)
    {
        std::sort(wraps.begin(), wraps.end(), [](const Wrap& a, const Wrap& b) { return a.first > b.first; });
        for (const Wrap& wrap : wraps) {
            const auto begin = level.begin() + static_cast<std::ptrdiff_t>(wrap.first);
            const auto end = level.begin() + static_cast<std::ptrdiff_t>(wrap.last);
            NodeList operand(std::make_move_iterator(begin), std::make_move_iterator(end));
            std::string leading = std::move(operand.front().leading);
            operand.front().leading.clear();
            NodeList call = makeCall(wrap.function, argumentList(std::move(operand)));
            call.front().leading = std::move(leading);
            replaceNodes(level, wrap.first, wrap.last, std::move(call));
        }
    }
};

}  // namespace

void convertImplicitly(NodeList& nodes, const ColumnKindLookup& columnKind)
{
    Converter(columnKind).convertLevel(nodes, {});
}

}  // namespace zorva::erpdb::sql
