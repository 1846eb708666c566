#pragma once

#include "SqlNode.h"

#include <string>

namespace zorva::erpdb::sql {

// Writes nodes back as SQLite text: one blank between tokens (none around dots, before
// commas and between a function's name and its arguments), comments where they stood.
// A quoted name keeps its case, as in Oracle, although SQLite compares names without
// regard to case: a lower-case ASCII letter is written with a marker byte (0x1F) before it
// (and a marker byte doubled), so "dummy" can never name DUMMY.
std::string printNodes(const NodeList& nodes);

// How an engine writes the leaves of a statement: its tokens and its comments. The tree
// walk (blanks, brackets, CASE ... END, where comments stand) is the same for every engine.
class TokenWriter {
public:
    virtual ~TokenWriter() = default;
    // A Word, QuotedName, String, Number, Parameter, Operator, Comma, Dot or Semicolon;
    // `qualified` when it follows a dot.
    virtual std::string token(const Node& node, bool qualified) const = 0;
    virtual std::string comments(const std::string& text) const { return text; }
};
std::string printTree(const NodeList& nodes, const TokenWriter& writer);

// Text between quotes, a quote inside doubled.
std::string quotedText(const std::string& text, char quote);

// A name as SQLite reports it (a result column, an error), without the markers; the
// letters they mark come back in lower case, also from a name SQLite upper-cased.
std::string oracleName(std::string_view sqliteName);

}  // namespace zorva::erpdb::sql
