// Throw-away stand-in for translateForPostgres, built only while the real translator is
// absent: it takes the statement's shape from the SQLite translation (which also rejects
// what the front end rejects) and passes the Oracle text through with binds as $i, DUAL
// and SYSDATE as orafce has them, and PL/SQL procedure calls as SELECTs. Enough for
// simple statements; the real translator replaces this file.
#include "AsciiCase.h"
#include "sql/OracleLexer.h"
#include "sql/PostgresTranslator.h"

#include <algorithm>

namespace zorva::erpdb::sql {
namespace {

using Token = OracleLexer::Token;

// An ERP routine named at tokens[at...]: its PostgreSQL name and the tokens it spans.
std::pair<std::string, std::size_t> routineAt(const std::vector<Token>& tokens, std::size_t at,
                                              const RoutineLookup& isRoutine)
{
    // The three-part name is tried before the two-part one. "ERP.PKG.PROC" becomes "erp.pkg__proc"
    // over five tokens, and "PKG.PROC" becomes "pkg.proc" over three. Each word after the first
    // must follow a Dot token.
    for (const std::size_t parts : {3u, 2u}) {
        std::string oracleName;
        std::string pgName;
        bool shaped = true;
        for (std::size_t part = 0; part < parts && shaped; ++part) {
            const std::size_t word = at + 2 * part;
            shaped = word < tokens.size() && tokens[word].kind == Token::Kind::Word &&
                     (part == 0 || tokens[word - 1].kind == Token::Kind::Dot);
            if (shaped) {
                oracleName += (part ? "." : "") + tokens[word].text;
                pgName += (part == 0 ? "" : part == 1 ? "." : "__") + lowerAscii(tokens[word].text);
            }
        }
        // With no lookup given, nothing counts as a routine.
        if (shaped && isRoutine && isRoutine(oracleName))
            return {pgName, 2 * parts - 1};
    }
    return {"", 0};
}

std::string rewrite(std::string_view text, const std::vector<std::string>& parameters, const RoutineLookup& isRoutine)
{
    std::vector<Token> tokens;
    OracleLexer lexer(text);
    std::vector<std::size_t> ends;
    while (auto token = lexer.next()) {
        tokens.push_back(std::move(*token));
        // ends records where each token stops, so replaced tokens can be cut out of the original
        // text with its spacing kept.
        ends.push_back(lexer.position());
    }
    std::string out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        std::string replacement;
        std::size_t span = 1;
        if (token.kind == Token::Kind::Parameter) {
            const auto it = std::find(parameters.begin(), parameters.end(), token.text);
            // The number is the parameter's place in the translation's list plus one, so every use
            // of one name gets the same $i.
            replacement = "$" + std::to_string(it - parameters.begin() + 1);
        } else if (token.kind == Token::Kind::Word && token.text == "SYSDATE") {
            replacement = "oracle.sysdate()";
        } else if (auto [name, tokensSpanned] = routineAt(tokens, i, isRoutine); tokensSpanned > 0) {
            const std::size_t next = i + tokensSpanned;
            // A routine name not followed by "(" gets "()" appended so that it is still called.
            replacement = name + (next < tokens.size() && tokens[next].kind == Token::Kind::OpenParen ? "" : "()");
            span = tokensSpanned;
        } else {
            continue;
        }
        // Text between the previous replacement and this token is copied unchanged.
        out.append(text.substr(copied, token.offset - copied));
        out += replacement;
        // copied moves to the end of the last token the replacement covers, and i skips the tokens
        // inside it.
        copied = ends[i + span - 1];
        i += span - 1;
    }
    out.append(text.substr(copied));
    return out;
}

// "BEGIN a.b.c(x); d.e(y); END;" -> one "SELECT a.b__c(x)" per call.
std::vector<std::string> blockCalls(std::string_view text, const std::vector<std::string>& parameters,
                                    const RoutineLookup& isRoutine)
{
    std::vector<std::string> calls;
    // Skips leading whitespace and the five letters of BEGIN, then ends the body at the last
    // "END".
    const std::size_t begin = text.find_first_not_of(" \t\r\n") + 5;
    const std::size_t end = text.rfind("END");
    std::string body(text.substr(begin, end - begin));
    std::size_t start = 0;
    // The body is split at every ';'. Each piece is trimmed at the front, and an empty piece or a
    // bare NULL statement yields nothing.
    for (std::size_t semicolon; (semicolon = body.find(';', start)) != std::string::npos; start = semicolon + 1) {
        std::string call = body.substr(start, semicolon - start);
        call.erase(0, call.find_first_not_of(" \t\r\n"));
        if (call.empty() || call == "NULL")
            continue;
        const std::string first = upperAscii(call.substr(0, call.find_first_of(" \t\r\n(")));
        // DML and SELECT pieces stay statements; any other piece is taken as a call. "BEGIN
        // PKG.PROC(:A); NULL; END;" gives the single "SELECT pkg.proc($1)".
        if (first == "INSERT" || first == "UPDATE" || first == "DELETE" || first == "SELECT") {
            calls.push_back(rewrite(call, parameters, isRoutine));
            continue;
        }
        calls.push_back("SELECT " + rewrite(call, parameters, isRoutine));
    }
    return calls;
}

}  // namespace

Translation translateForPostgres(std::string_view oracleSql, const RoutineLookup& isRoutine,
                                 const ColumnKindLookup& columnKind)
{
    // The base translation supplies the kind, the parameters and the rest; only its statements are
    // replaced.
    Translation translation = translate(oracleSql, isRoutine, columnKind);
    translation.statements.clear();
    std::string_view text = oracleSql;
    // Trailing semicolons, spaces and newlines are dropped for single statements. A block is split
    // from the untrimmed text instead.
    while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    if (translation.kind == Translation::Kind::Block)
        translation.statements = blockCalls(oracleSql, translation.parameters, isRoutine);
    else if (translation.kind != Translation::Kind::SetRole)
        translation.statements = {rewrite(text, translation.parameters, isRoutine)};
    return translation;
}

}  // namespace zorva::erpdb::sql
