/*
 * Makes Oracle's implicit type conversions explicit as function calls, so SQLite or PostgreSQL
 * compare, combine and store values as Oracle would. Converter walks the node tree depth-first. On
 * each level it first converts call arguments, then builds non-overlapping Wraps (a node range and
 * a conversion function) for ||, for arithmetic and for comparisons. Each pass is applied before
 * the next one is built, because applying moves nodes. ExpressionTypes gives each range's type
 * within its LevelScopes. Converter also records the bind variables used where text is needed and,
 * after the walk, the result columns' kinds.
 */
#include "TypeConversions.h"

#include "ExpressionScanner.h"
#include "ExpressionTypes.h"
#include "OracleKeywords.h"
#include "QueryBlock.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zorva::erpdb::sql {

namespace {

bool isComparison(const Node& node)
{
    // Not-equal has four spellings here, so each of them triggers a conversion.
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
    // Keywords stop the backward walk, so in "WHERE a + 1 = b" the left operand is "a + 1".
    return node.kind == Node::Kind::Comma || node.kind == Node::Kind::Semicolon || isComparison(node) ||
           (node.kind == Node::Kind::Word && isKeyword(node.text));
}

// The function converting a value of type `from` to `to`, where Oracle converts; null
// where nothing changes. On SQLite numbers become text at run time, by the function
// library's rule. Throws ORA-00932 where Oracle has no conversion.
const char* converterTo(OracleType to, OracleType from, Dialect dialect)
{
    // No conversion is needed when the target is unknown or the types already match. Examples:
    // Text to Number gives ORA_NUMBER_OF; a Parameter to Date gives ORA_TO_DATE; Date to Text
    // gives ORA_TO_CHAR. Number to Text gives nothing on SQLite and ORA_NUMBER_TEXT on PostgreSQL.
    // Date to Number throws ORA-00932.
    if (!isConcrete(to) || to == from)
        return nullptr;
    if (to == OracleType::Text) {
        if (from == OracleType::Number && dialect == Dialect::Postgres)
            return "ORA_NUMBER_TEXT";
        return from == OracleType::Date ? "ORA_TO_CHAR" : nullptr;
    }
    if (from == OracleType::Text || from == OracleType::Parameter)
        return to == OracleType::Number ? "ORA_NUMBER_OF" : "ORA_TO_DATE";
    if (isConcrete(from))
        throw OracleError(932,
                          std::string("inconsistent datatypes: expected ") + typeName(to) + " got " + typeName(from));
    // A source of unknown type is left alone rather than refused.
    return nullptr;
}

NodeList convertedCall(const char* function, NodeList operand)
{
    // A date as text: in the session's date format.
    if (std::string_view(function) == "ORA_TO_CHAR")
        return makeCall(function, argumentList(std::move(operand), NodeList{makeString(kDefaultDateFormat)}));
    // Any other function gets the operand as its only argument.
    return makeCall(function, argumentList(std::move(operand)));
}

template <typename Predicate>
bool holds(const NodeList& level, Predicate predicate)
{
    return std::any_of(level.begin(), level.end(), predicate);
}

// first and last bound a half-open range of nodes in one level, which apply() replaces with
// function(range).
struct Wrap {
    std::size_t first, last;
    const char* function;
};

// Character functions and which of their arguments are text (bit i: argument i).
struct TextArguments {
    std::string_view function;
    unsigned positions;
};
// Bit masks by argument position. Example: LPAD's 0x5 marks arguments 0 and 2 (the string and the
// padding) as text but not argument 1, the length. REPLACE's 0x7 marks all three.
constexpr std::array<TextArguments, 16> kTextArguments = {{
    {"ASCII", 0x1},
    {"CONCAT", 0x3},
    {"INITCAP", 0x1},
    {"INSTR", 0x3},
    {"LENGTH", 0x1},
    {"LOWER", 0x1},
    {"LPAD", 0x5},
    {"LTRIM", 0x3},
    {"REPLACE", 0x7},
    {"RPAD", 0x5},
    {"RTRIM", 0x3},
    {"SUBSTR", 0x1},
    {"TO_NUMBER", 0x1},
    {"TRANSLATE", 0x7},
    {"TRIM", 0x1},
    {"UPPER", 0x1},
}};

std::optional<unsigned> textArguments(const std::string& function)
{
    for (const TextArguments& entry : kTextArguments)
        if (entry.function == function)
            return entry.positions;
    // Functions not in the table get no text targets.
    return std::nullopt;
}

// Functions whose arguments (from `first`, every `step`, and the last when `withLast`)
// are converted to the type of the first typed one.
struct Branches {
    std::size_t first, step;
    bool withLast;
};
std::optional<Branches> branchesOf(const std::string& function, std::size_t count)
{
    // Every argument of these functions is a branch, so all of them take one type.
    if (function == "NVL" || function == "COALESCE" || function == "GREATEST" || function == "LEAST")
        return Branches{0, 1, false};
    // NVL2's first argument is only tested, so its branches start at index 1.
    if (function == "NVL2")
        return Branches{1, 1, false};
    // Example: DECODE(x, s1, r1, s2, r2, d) has 6 arguments, so the results at 2 and 4 are
    // branches, and the even count means the last argument (the default) is one too. With 5
    // arguments there is no default.
    if (function == "DECODE")
        return Branches{2, 2, count % 2 == 0};
    return std::nullopt;
}

class Converter {
public:
    Converter(const ColumnKindLookup& columnKind, Dialect dialect) : m_types(columnKind), m_dialect(dialect) {}

    std::vector<ColumnKind> resultColumns(const NodeList& nodes)
    {
        // A statement with no query block (DML or a call) reports no result columns.
        if (findQueryBlocks(nodes).empty())
            return {};
        const auto columns = m_types.columnsOf(nodes, {});
        // If any column's type could not be worked out, no kinds are reported at all.
        if (!columns->complete)
            return {};
        std::vector<ColumnKind> kinds;
        for (const QueryColumns::Column& column : columns->columns)
            kinds.push_back(kindOf(column.type));
        return kinds;
    }

    void convertLevel(NodeList& level, const Scope& outer)
    {
        {
            // The scopes live only in this block and are built again after each pass below,
            // because applying wraps moves the nodes they refer to.
            const LevelScopes scopes(level, outer, m_types);
            for (std::size_t i = 0; i < level.size(); ++i)
                if (level[i].kind == Node::Kind::Paren || level[i].kind == Node::Kind::Case)
                    convertLevel(level[i].children, scopes.at(i));
            convertCalls(level, scopes);
        }
        if (findQueryBlocks(level).size() > 1)
            m_types.columnsOf(level, outer);  // the branches' types must agree
        // Each pass moves nodes, so the scopes are worked out again after it. Arithmetic
        // before comparisons: its conversions then sit inside the operands compared.
        if (holds(level, [](const Node& n) { return isOperator(n, "||"); }))
            apply(level, concatenationWraps(level, LevelScopes(level, outer, m_types)));
        if (holds(level, isArithmetic))
            apply(level, arithmeticWraps(level, LevelScopes(level, outer, m_types)));
        if (holds(level, [](const Node& n) {
                return isComparison(n) || isWord(n, "BETWEEN") || isWord(n, "IN") || isWord(n, "LIKE");
            }))
            apply(level, comparisonWraps(level, LevelScopes(level, outer, m_types)));
        // Only a level starting with INSERT changes here; every other level returns at once.
        convertInsertedValues(level);
    }

    // Called once, after the walk; the list is moved out.
    std::vector<std::string> textParameters() { return std::move(m_textParameters); }

private:
    ExpressionTypes m_types;
    Dialect m_dialect;
    std::vector<std::string> m_textParameters;

    static ColumnKind kindOf(OracleType type)
    {
        switch (type) {
        case OracleType::Number:
            return ColumnKind::Number;
        case OracleType::Date:
            return ColumnKind::Date;
        case OracleType::Text:
        case OracleType::Null:  // Oracle describes a NULL as text
            return ColumnKind::Text;
        default:
            return ColumnKind::Unknown;
        }
    }

    // Types the whole list as one expression.
    OracleType typeOf(const NodeList& nodes, const Scope& scope) { return m_types.of(nodes, 0, nodes.size(), scope); }

    // `operand` converted to `to`, if Oracle converts it.
    NodeList converted(NodeList operand, OracleType to, const Scope& scope)
    {
        const OracleType from = typeOf(operand, scope);
        noteTextParameters(operand, 0, operand.size(), to, from);
        if (const char* function = converterTo(to, from, m_dialect))
            return convertedCall(function, std::move(operand));
        return operand;
    }

    void addWrap(std::vector<Wrap>& wraps, const NodeList& level, std::size_t first, std::size_t last, OracleType to,
                 const Scope& scope)
    {
        const OracleType from = m_types.of(level, first, last, scope);
        noteTextParameters(level, first, last, to, from);
        if (const char* function = converterTo(to, from, m_dialect))
            wraps.push_back({first, last, function});
    }

    // A bind variable's type comes with its value: where text is needed, a date bound to
    // it would need a conversion the translation could not write.
    void noteTextParameters(const NodeList& nodes, std::size_t first, std::size_t last, OracleType to, OracleType from)
    {
        // Only a bind variable whose type is still Parameter where text is needed is recorded.
        if (to != OracleType::Text || from != OracleType::Parameter)
            return;
        for (std::size_t i = first; i < last; ++i) {
            const Node& node = nodes[i];
            // Each name is recorded once, in order of first use; parenthesised and CASE groups are
            // searched too, so "(:p)" is found.
            if (node.kind == Node::Kind::Parameter &&
                std::find(m_textParameters.begin(), m_textParameters.end(), node.text) == m_textParameters.end())
                m_textParameters.push_back(node.text);
            if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case)
                noteTextParameters(node.children, 0, node.children.size(), to, from);
        }
    }

    // The calls of this level whose arguments Oracle converts or whose form the type picks.
    void convertCalls(NodeList& level, const LevelScopes& scopes)
    {
        for (std::size_t i = 0; i + 1 < level.size(); ++i) {
            Node& name = level[i];
            Node& arguments = level[i + 1];
            // Skips column lists, names that follow a dot, and calls with no arguments.
            if (name.kind != Node::Kind::Word || arguments.kind != Node::Kind::Paren || arguments.columnList ||
                (i > 0 && level[i - 1].kind == Node::Kind::Dot) || arguments.children.empty())
                continue;
            const Scope& scope = scopes.at(i);
            const std::string& function = name.text;
            const std::size_t count = countParts(arguments.children);
            // TO_CHAR, TRUNC and ROUND on a date take another form: TRUNC(d) becomes
            // ORA_TRUNC_DATE(d), and ROUND(d, 'MM') becomes ORA_ROUND_DATE(d, 'MM'). A
            // single-argument TO_CHAR(d) gains the session date format; a TO_CHAR with a format is
            // left as it is. Non-date or longer calls are unchanged.
            if (function == "TO_CHAR" || function == "TRUNC" || function == "ROUND") {
                const std::size_t firstEnd = firstPartEnd(arguments.children);
                const OracleType type = m_types.of(arguments.children, 0, firstEnd, scope);
                if (function == "TO_CHAR" && count == 1)
                    noteTextParameters(arguments.children, 0, firstEnd, OracleType::Text, type);
                if (count > 2 || type != OracleType::Date)
                    continue;
                if (function != "TO_CHAR")
                    name.text = "ORA_" + function + "_DATE";
                else if (count == 1)
                    arguments.children = joinWithCommas(
                        argumentList(std::move(arguments.children), NodeList{makeString(kDefaultDateFormat)}));
                continue;
            }
            const auto text = textArguments(function);
            const auto branches = branchesOf(function, count);
            if (!text && !branches)
                continue;
            // The type each argument must have, where Oracle converts it.
            const ExpressionTypes::Parts parts = commaParts(arguments.children);
            std::vector<OracleType> targets(parts.size(), OracleType::Unknown);
            if (text) {
                // Stopping at 32 keeps the shift inside an unsigned mask.
                for (std::size_t a = 0; a < parts.size() && a < 32; ++a)
                    if (*text & (1u << a))
                        targets[a] = OracleType::Text;
            } else {
                // Example: NVL(num_col, '0') takes Number from the first typed branch, so '0'
                // becomes ORA_NUMBER_OF('0').
                const OracleType type = m_types.firstTyped(arguments.children, parts, branches->first, branches->step,
                                                           branches->withLast, scope);
                for (std::size_t a = branches->first; a < parts.size(); a += branches->step)
                    targets[a] = type;
                if (branches->withLast && !parts.empty())
                    targets.back() = type;
            }
            std::vector<Wrap> wraps;
            for (std::size_t a = 0; a < parts.size(); ++a)
                if (parts[a].second > parts[a].first)
                    addWrap(wraps, arguments.children, parts[a].first, parts[a].second, targets[a], scope);
            // These wraps index the argument list, not the level, so they are applied here and are
            // not returned.
            apply(arguments.children, std::move(wraps));
        }
    }

    // A date joined by ||: written in the session's date format.
    std::vector<Wrap> concatenationWraps(const NodeList& level, const LevelScopes& scopes)
    {
        std::vector<Wrap> wraps;
        std::size_t i = 0;
        while (i < level.size()) {
            // The level is split into expressions, and each is walked term by term, with op
            // landing on the node after each term.
            const std::size_t end = scan::expressionEnd(level, i);
            if (end == i) {
                ++i;
                continue;
            }
            bool first = true;
            for (std::size_t op = scan::termEnd(level, i); op < end;) {
                const std::size_t next = scan::termEnd(level, op + 1);
                if (isOperator(level[op], "||")) {
                    // Everything before the first || is its left operand: || ranks with + and -.
                    if (first)
                        addWrap(wraps, level, i, op, OracleType::Text, scopes.at(i));
                    // Example: "d || '-' || n" wraps d and n. A date d becomes ORA_TO_CHAR(d,
                    // format); a number n stays as it is on SQLite and becomes ORA_NUMBER_TEXT(n)
                    // on PostgreSQL.
                    addWrap(wraps, level, op + 1, next, OracleType::Text, scopes.at(i));
                    first = false;
                }
                op = next;
            }
            i = end;
        }
        return wraps;
    }

    // A text operand of + - * /, where Oracle wants a number.
    std::vector<Wrap> arithmeticWraps(const NodeList& level, const LevelScopes& scopes)
    {
        std::vector<Wrap> wraps;
        std::size_t i = 0;
        while (i < level.size()) {
            // A node right after a dot is part of a qualified name, not the start of a primary, so
            // it is stepped over.
            const std::size_t end = i > 0 && level[i - 1].kind == Node::Kind::Dot ? i : scan::primaryEnd(level, i);
            if (end == i) {
                ++i;
                continue;
            }
            const bool arithmetic =
                (i > 0 && isArithmetic(level[i - 1])) || (end < level.size() && isArithmetic(level[end]));
            // Only a primary next to an arithmetic operator is checked, and only text is
            // converted. Example: "'5' + 1" becomes "ORA_NUMBER_OF('5') + 1".
            if (arithmetic && m_types.ofPrimary(level, i, end, scopes.at(i)) == OracleType::Text)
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
        // The range must be exactly one expression ending at end; otherwise the comparison is left
        // unconverted.
        if (first == end || scan::expressionEnd(level, first) != end)
            return std::nullopt;
        return first;
    }

    // Converts the one side of a comparison that needs it. An assigned column (SET c = ...)
    // is never converted itself: the value takes the column's type.
    void compare(const NodeList& level, std::size_t leftFirst, std::size_t leftLast, std::size_t rightFirst,
                 std::size_t rightLast, const Scope& scope, std::vector<Wrap>& wraps)
    {
        const OracleType left = m_types.of(level, leftFirst, leftLast, scope);
        const OracleType right = m_types.of(level, rightFirst, rightLast, scope);
        const bool assigned =
            leftFirst > 0 && (isWord(level[leftFirst - 1], "SET") || level[leftFirst - 1].kind == Node::Kind::Comma);
        // The right side is converted to the left side's type when the left is a number or date,
        // when the right's type is unknown, or in an assignment. Example: "num_col = '5'" wraps
        // '5'. Otherwise the left side follows the right: "text_col = 5" gives
        // ORA_NUMBER_OF(text_col). Types with no conversion, such as a number against a date,
        // throw ORA-00932.
        if (assigned || !isConcrete(right) || (isConcrete(left) && left != OracleType::Text)) {
            if (const char* function = converterTo(left, right, m_dialect); function && isConcrete(left))
                wraps.push_back({rightFirst, rightLast, function});
        } else if (const char* function = converterTo(right, left, m_dialect)) {
            wraps.push_back({leftFirst, leftLast, function});
        }
    }

    std::vector<Wrap> comparisonWraps(NodeList& level, const LevelScopes& scopes)
    {
        std::vector<Wrap> wraps;
        for (std::size_t k = 0; k < level.size(); ++k) {
            const Node& node = level[k];
            if (isComparison(node)) {
                const auto left = operandBefore(level, k);
                const std::size_t rightEnd = scan::expressionEnd(level, k + 1);
                // A comparison with nothing after it, or with a left side that cannot be told, is
                // skipped.
                if (left && rightEnd > k + 1)
                    compare(level, *left, k, k + 1, rightEnd, scopes.at(k), wraps);
                continue;
            }
            if (!isWord(node, "BETWEEN") && !isWord(node, "IN") && !isWord(node, "LIKE"))
                continue;
            // For NOT IN, NOT BETWEEN and NOT LIKE, the left operand ends before NOT.
            const std::size_t leftEnd = k > 0 && isWord(level[k - 1], "NOT") ? k - 1 : k;
            const auto left = operandBefore(level, leftEnd);
            const Scope& scope = scopes.at(k);
            if (isWord(node, "LIKE")) {
                // Both sides are text: a date is written in the session's format.
                if (left)
                    addWrap(wraps, level, *left, leftEnd, OracleType::Text, scope);
                // A date pattern or operand becomes ORA_TO_CHAR with the session format; a number
                // stays as it is on SQLite.
                addWrap(wraps, level, k + 1, scan::expressionEnd(level, k + 1), OracleType::Text, scope);
                continue;
            }
            if (!left)
                continue;
            // The operands compared with the left one: an IN list's items, or BETWEEN's bounds.
            std::vector<std::pair<std::size_t, std::size_t>> others;
            Node* list = nullptr;
            if (isWord(node, "IN")) {
                // Only a literal list is converted; "IN (SELECT ...)" is skipped.
                if (k + 1 >= level.size() || level[k + 1].kind != Node::Kind::Paren || isSubquery(level[k + 1]))
                    continue;
                list = &level[k + 1];
            } else {
                const std::size_t lowEnd = scan::expressionEnd(level, k + 1);
                // BETWEEN needs an AND after its low bound, or it is left unconverted.
                if (lowEnd == k + 1 || lowEnd >= level.size() || !isWord(level[lowEnd], "AND"))
                    continue;
                others = {{k + 1, lowEnd}, {lowEnd + 1, scan::expressionEnd(level, lowEnd + 1)}};
            }
            const NodeList& otherLevel = list ? list->children : level;
            if (list)
                others = commaParts(otherLevel);
            // Text on the left takes the type of the first number or date it is compared with.
            OracleType type = m_types.of(level, *left, leftEnd, scope);
            // Example: "text_col IN (1, 2)" finds Number at the 1, so it becomes
            // "ORA_NUMBER_OF(text_col) IN (1, 2)", and the items are then typed against Number. If
            // no item is a number or date, nothing changes.
            if (!isConcrete(type) || type == OracleType::Text) {
                OracleType other = OracleType::Unknown;
                for (const auto& [first, last] : others) {
                    const OracleType t = m_types.of(otherLevel, first, last, scope);
                    if (isConcrete(t) && t != OracleType::Text) {
                        other = t;
                        break;
                    }
                }
                if (other == OracleType::Unknown)
                    continue;
                addWrap(wraps, level, *left, leftEnd, other, scope);
                type = other;
            }
            // IN items index the list's children, which form one node of this level, so they are
            // wrapped now without shifting the level's wraps. BETWEEN's bounds join the level's
            // wraps.
            if (list) {
                std::vector<Wrap> items;
                for (const auto& [first, last] : others)
                    if (last > first)
                        addWrap(items, list->children, first, last, type, scope);
                apply(list->children, std::move(items));
                continue;
            }
            for (const auto& [first, last] : others)
                if (last > first)
                    addWrap(wraps, level, first, last, type, scope);
        }
        return wraps;
    }

    // INSERT INTO table (columns) VALUES (values): a text or bind variable as its column holds it.
    void convertInsertedValues(NodeList& level)
    {
        // The shortest form matched is INSERT INTO t (c) VALUES (v), which is six nodes.
        if (level.size() < 6 || !isWord(level[0], "INSERT"))
            return;
        const std::size_t nameEnd = scan::dottedNameEnd(level, 2);
        if (nameEnd + 2 >= level.size() || !level[nameEnd].columnList || !isWord(level[nameEnd + 1], "VALUES") ||
            level[nameEnd + 2].kind != Node::Kind::Paren)
            return;
        const std::vector<std::string> target = scan::nameParts(level, 2, nameEnd);
        // Only "table" or "schema.table" is looked up; longer names are skipped.
        if (target.empty() || target.size() > 2)
            return;
        const std::string schema = target.size() == 2 ? target[0] : std::string();
        std::vector<NodeList> columns = splitAtCommas(level[nameEnd].children);
        std::vector<NodeList> values = splitAtCommas(std::move(level[nameEnd + 2].children));
        for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
            const NodeList& column = columns[i];
            // Only a column written as a single plain name gets a type.
            if (column.size() != 1 || !isNameNode(column.front()))
                continue;
            const OracleType to = m_types.ofColumn(schema, target.back(), column.front().text);
            const OracleType from = typeOf(values[i], {});
            // Only text and bind values are converted, to the column's type. Example: a string
            // into a date column becomes ORA_TO_DATE('...'). Every value, converted or not, is
            // joined back below.
            if (from == OracleType::Text || from == OracleType::Parameter)
                values[i] = converted(std::move(values[i]), to, {});
        }
        level[nameEnd + 2].children = joinWithCommas(std::move(values));
    }

    // Wraps do not overlap; applied from the last, each leaves the earlier ones in place.
    static void apply(NodeList& level, std::vector<Wrap> wraps)
    {
        // Sorting by first in descending order lets each replacement happen behind the ranges
        // still to come, so their indexes stay valid. Example: [5,7) is applied before [2,3).
        std::sort(wraps.begin(), wraps.end(), [](const Wrap& a, const Wrap& b) { return a.first > b.first; });
        for (const Wrap& wrap : wraps) {
            const auto begin = level.begin() + static_cast<std::ptrdiff_t>(wrap.first);
            const auto end = level.begin() + static_cast<std::ptrdiff_t>(wrap.last);
            NodeList operand(std::make_move_iterator(begin), std::make_move_iterator(end));
            std::string leading = std::move(operand.front().leading);
            operand.front().leading.clear();
            NodeList call = convertedCall(wrap.function, std::move(operand));
            // The operand's leading text moves to the call's first node, so what stood before the
            // operand still stands before the function name.
            call.front().leading = std::move(leading);
            replaceNodes(level, wrap.first, wrap.last, std::move(call));
        }
    }
};

}  // namespace

StatementTypes convertByType(NodeList& nodes, const ColumnKindLookup& columnKind, Dialect dialect)
{
    Converter converter(columnKind, dialect);
    converter.convertLevel(nodes, {});
    // The result columns are typed after conversion, from the converted nodes.
    return {converter.resultColumns(nodes), converter.textParameters()};
}

}  // namespace zorva::erpdb::sql
