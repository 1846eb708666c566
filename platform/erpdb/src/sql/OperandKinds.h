#pragma once

#include "OracleTranslator.h"
#include "SqlNode.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zorva::erpdb::sql {

// What an operand holds, as far as the text tells. A parameter's value comes later.
enum class Holds { Unknown, Number, Date, Text, Parameter };

// A table or inline view a query block reads, known by `name`; `table` is empty for an
// inline view, whose columns stay unknown.
struct Source {
    std::string schema, table, name;
};
// The sources of the enclosing query blocks, innermost block first.
using Scope = std::vector<std::vector<Source>>;

// The source an entry [first, last) of a FROM clause (or an UPDATE, DELETE or INSERT
// target) names, known by `name`.
Source sourceAt(const NodeList& level, std::size_t first, std::size_t last, std::string name);

// The scope of each place on a level: its query block's sources (or the UPDATE or DELETE
// target's) before those of the enclosing blocks.
class LevelScopes {
public:
    LevelScopes(const NodeList& level, const Scope& outer);
    const Scope& at(std::size_t i) const;

private:
    struct Block {
        std::size_t first, last;
        Scope scope;
    };
    const Scope& m_outer;
    std::vector<Block> m_blocks;
};

// What an operand holds: told from its literals, operators and the ORA_* functions of
// rewritten calls, and for a column from `columnKind` through the sources of the scope
// (a name of a block that reads an inline view stays unknown).
class OperandKinds {
public:
    explicit OperandKinds(const ColumnKindLookup& columnKind) : m_columnKind(columnKind) {}

    Holds of(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const;
    // One primary: a literal, parameter, name, call or bracket.
    Holds ofPrimary(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const;
    Holds ofColumn(const std::string& schema, const std::string& table, const std::string& column) const;

private:
    Holds ofNamedColumn(const std::vector<std::string>& parts, const Scope& scope) const;
    Holds ofTerm(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const;

    const ColumnKindLookup& m_columnKind;
};

}  // namespace zorva::erpdb::sql
