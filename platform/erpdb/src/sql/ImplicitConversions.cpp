#include "ImplicitConversions.h"

#include "DateExpressions.h"
#include "ExpressionScanner.h"
#include "OracleKeywords.h"
#include "QueryBlock.h"

#include <algorithm>
#include <array>

namespace zorva::erpdb::sql {

namespace {

// What an operand holds, as far as the text tells. A parameter's value comes later.
enum class Holds { Unknown, Number, Date, Text, Parameter };

// A table or inline view a query block reads, known by `name`; `table` is empty for an
// inline view, whose columns stay unknown.
struct Source {
    std::string schema, table, name;
};
// The sources of the enclosing query blocks, innermost block first.
using Scope = std::vector<std::vector<Source>>;

constexpr std::array<std::string_view, 22> kNumberFunctions = {
    "ABS",
    "AVG",
    "COUNT",
    "DENSE_RANK",
    "ORA_ASCII",
    "ORA_CEIL",
    "ORA_DIV",
    "ORA_EXTRACT",
    "ORA_FLOOR",
    "ORA_INSTR",
    "ORA_LENGTH",
    "ORA_MOD",
    "ORA_MONTHS_BETWEEN",
    "ORA_NUMBER_OF",
    "ORA_NZ",
    "ORA_ROUND",
    "ORA_SIGN",
    "ORA_TO_NUMBER",
    "ORA_TRUNC",
    "RANK",
    "ROW_NUMBER",
    "SUM",
};
constexpr std::array<std::string_view, 15> kTextFunctions = {
    "ORA_CHR",   "ORA_CONCAT", "ORA_INITCAP", "ORA_LOWER",     "ORA_LPAD", "ORA_LTRIM", "ORA_REPLACE", "ORA_RPAD",
    "ORA_RTRIM", "ORA_SUBSTR", "ORA_TO_CHAR", "ORA_TRANSLATE", "ORA_TRIM", "ORA_UPPER", "ORA_USER",
};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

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
    explicit Converter(const ColumnKindLookup& columnKind) : m_columnKind(columnKind) {}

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
    const ColumnKindLookup& m_columnKind;

    // The scope of each place on a level: its query block's sources (or the UPDATE or
    // DELETE target's) before those of the enclosing blocks.
    class LevelScopes {
    public:
        LevelScopes(const NodeList& level, const Scope& outer) : m_outer(outer)
        {
            for (const QueryBlock& block : findQueryBlocks(level))
                m_blocks.push_back({block.select, block.end, inner(outer, blockSources(level, block))});
            if (auto target = dmlTarget(level))
                m_blocks.push_back({0, level.size(), inner(outer, {*target})});
        }
        const Scope& at(std::size_t i) const
        {
            for (const Block& block : m_blocks)
                if (block.first <= i && i < block.last)
                    return block.scope;
            return m_outer;
        }

    private:
        struct Block {
            std::size_t first, last;
            Scope scope;
        };
        const Scope& m_outer;
        std::vector<Block> m_blocks;
    };

    static Scope inner(const Scope& outer, std::vector<Source> sources)
    {
        Scope scope{std::move(sources)};
        scope.insert(scope.end(), outer.begin(), outer.end());
        return scope;
    }

    static Source sourceAt(const NodeList& level, std::size_t first, std::size_t last, std::string name)
    {
        Source source{{}, {}, std::move(name)};
        if (isSubquery(level[first]))
            return source;
        const std::size_t end = std::min(scan::dottedNameEnd(level, first), last);
        const std::vector<std::string> parts = scan::nameParts(level, first, end);
        if (parts.size() == 1) {
            source.table = parts[0];
        } else if (parts.size() == 2) {
            source.schema = parts[0];
            source.table = parts[1];
        }
        return source;
    }

    static std::vector<Source> blockSources(const NodeList& level, const QueryBlock& block)
    {
        std::vector<Source> sources;
        for (const TableReference& reference : tableReferences(level, block))
            sources.push_back(sourceAt(level, reference.first, reference.last, reference.name));
        return sources;
    }

    // The table an UPDATE or DELETE works on.
    static std::optional<Source> dmlTarget(const NodeList& level)
    {
        if (level.empty() || !(isWord(level[0], "UPDATE") || isWord(level[0], "DELETE")))
            return std::nullopt;
        std::size_t first = 1;
        if (first < level.size() && isWord(level[first], "FROM"))
            ++first;
        std::size_t last = first;
        while (last < level.size() && !isWord(level[last], "SET") && !isWord(level[last], "WHERE"))
            ++last;
        if (first >= last)
            return std::nullopt;
        return sourceAt(level, first, last, referenceName(level, first, last));
    }

    Holds columnHolds(const std::vector<std::string>& parts, const Scope& scope) const
    {
        if (!m_columnKind || parts.empty() || parts.size() > 3)
            return Holds::Unknown;
        const std::string& column = parts.back();
        if (parts.size() == 3)
            return holdsOf(m_columnKind(parts[0], parts[1], column));
        for (const std::vector<Source>& block : scope) {
            bool unknownSource = false;
            for (const Source& source : block) {
                if (parts.size() == 2 && source.name != parts[0])
                    continue;
                if (source.table.empty()) {
                    unknownSource = true;
                    continue;
                }
                if (const ColumnKind kind = m_columnKind(source.schema, source.table, column);
                    kind != ColumnKind::Unknown)
                    return holdsOf(kind);
            }
            // A name of this block may be a column of its inline view: no guessing further out.
            if (unknownSource)
                return Holds::Unknown;
        }
        return Holds::Unknown;
    }

    static Holds holdsOf(ColumnKind kind)
    {
        switch (kind) {
        case ColumnKind::Number:
            return Holds::Number;
        case ColumnKind::Date:
            return Holds::Date;
        case ColumnKind::Text:
            return Holds::Text;
        default:
            return Holds::Unknown;
        }
    }

    Holds primaryHolds(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const
    {
        const Node& node = nodes[first];
        switch (node.kind) {
        case Node::Kind::Number:
            return Holds::Number;
        case Node::Kind::String:
            return Holds::Text;
        case Node::Kind::Parameter:
            return Holds::Parameter;
        case Node::Kind::Paren:
            if (isSubquery(node) || last != first + 1 || countParts(node.children) != 1)
                return Holds::Unknown;
            return holds(node.children, 0, node.children.size(), scope);
        default:
            break;
        }
        const std::size_t nameEnd = scan::dottedNameEnd(nodes, first);
        if (nameEnd == first)
            return Holds::Unknown;
        if (nameEnd == last)
            return columnHolds(scan::nameParts(nodes, first, last), scope);
        if (nameEnd + 1 != last || nodes[nameEnd].kind != Node::Kind::Paren || nameEnd != first + 1)
            return Holds::Unknown;
        const std::string& function = node.text;
        const NodeList& arguments = nodes[nameEnd].children;
        // TRUNC and ROUND of a date column, which the function rewrite could not tell.
        if ((function == "ORA_TRUNC" || function == "ORA_ROUND") &&
            holds(arguments, 0, firstPartEnd(arguments), scope) == Holds::Date)
            return Holds::Date;
        if (among(kNumberFunctions, function))
            return Holds::Number;
        if (among(kTextFunctions, function))
            return Holds::Text;
        if (function == "MAX" || function == "MIN" || function == "COALESCE")
            return holds(arguments, 0, firstPartEnd(arguments), scope);
        return Holds::Unknown;
    }

    Holds termHolds(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const
    {
        const std::size_t unary = scan::unaryEnd(nodes, first);
        if (unary != last || nodes[first].kind == Node::Kind::Operator)
            return Holds::Number;  // signed, or joined by * and /
        return primaryHolds(nodes, first, last, scope);
    }

    Holds holds(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const
    {
        if (first >= last)
            return Holds::Unknown;
        if (isDateExpression(nodes, first, last))
            return Holds::Date;
        const std::size_t firstEnd = scan::termEnd(nodes, first);
        if (firstEnd == first || firstEnd > last)
            return Holds::Unknown;
        const Holds leading = termHolds(nodes, first, firstEnd, scope);
        if (firstEnd == last)
            return leading;
        bool dateMinusDate = false;
        for (std::size_t i = firstEnd; i < last;) {
            if (isOperator(nodes[i], "||"))
                return Holds::Text;
            if (!isOperator(nodes[i], "+") && !isOperator(nodes[i], "-"))
                return Holds::Unknown;
            const std::size_t next = scan::termEnd(nodes, i + 1);
            if (next == i + 1 || next > last)
                return Holds::Unknown;
            if (isOperator(nodes[i], "-") && termHolds(nodes, i + 1, next, scope) == Holds::Date)
                dateMinusDate = true;
            i = next;
        }
        return leading == Holds::Date && !dateMinusDate ? Holds::Date : Holds::Number;
    }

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
            if (arithmetic && primaryHolds(level, i, end, scopes.at(i)) == Holds::Text)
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
        const Holds left = holds(level, leftFirst, leftLast, scope);
        const Holds right = holds(level, rightFirst, rightLast, scope);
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
            const char* function = converterFor(holds(level, *left, leftEnd, scope));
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
                if (last > first && needsConversion(holds(level, first, last, scope)))
                    wraps.push_back({first, last, function});
        }
        return wraps;
    }

    // INSERT INTO table (columns) VALUES (values): each value as its column holds it.
    void convertInsertedValues(NodeList& level) const
    {
        if (!m_columnKind || level.size() < 6 || !isWord(level[0], "INSERT"))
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
            const char* function =
                converterFor(holdsOf(m_columnKind(target.schema, target.table, column.front().text)));
            if (function && needsConversion(holds(values[i], 0, values[i].size(), {})))
                values[i] = makeCall(function, argumentList(std::move(values[i])));
        }
        level[nameEnd + 2].children = joinWithCommas(std::move(values));
    }

    void convertList(Node& list, const char* function, const Scope& scope) const
    {
        std::vector<NodeList> items = splitAtCommas(std::move(list.children));
        for (NodeList& item : items)
            if (needsConversion(holds(item, 0, item.size(), scope)))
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
