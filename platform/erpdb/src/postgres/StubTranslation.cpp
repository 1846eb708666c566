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

std::string rewrite(std::string_view text, const std::vector<std::string>& parameters)
{
    std::string out;
    std::size_t copied = 0;
    OracleLexer lexer(text);
    while (const auto token = lexer.next()) {
        std::string replacement;
        if (token->kind == Token::Kind::Parameter) {
            const auto it = std::find(parameters.begin(), parameters.end(), token->text);
            replacement = "$" + std::to_string(it - parameters.begin() + 1);
        } else if (token->kind == Token::Kind::Word && token->text == "SYSDATE") {
            replacement = "oracle.sysdate()";
        } else {
            continue;
        }
        out.append(text.substr(copied, token->offset - copied));
        out += replacement;
        copied = lexer.position();
    }
    out.append(text.substr(copied));
    return out;
}

// "BEGIN a.b.c(x); d.e(y); END;" -> one "SELECT a.b__c(x)" per call.
std::vector<std::string> blockCalls(std::string_view text, const std::vector<std::string>& parameters)
{
    std::vector<std::string> calls;
    const std::size_t begin = text.find_first_not_of(" \t\r\n") + 5;
    const std::size_t end = text.rfind("END");
    std::string body(text.substr(begin, end - begin));
    std::size_t start = 0;
    for (std::size_t semicolon; (semicolon = body.find(';', start)) != std::string::npos; start = semicolon + 1) {
        std::string call = body.substr(start, semicolon - start);
        call.erase(0, call.find_first_not_of(" \t\r\n"));
        if (call.empty() || call == "NULL")
            continue;
        const std::string first = upperAscii(call.substr(0, call.find_first_of(" \t\r\n(")));
        if (first == "INSERT" || first == "UPDATE" || first == "DELETE" || first == "SELECT") {
            calls.push_back(rewrite(call, parameters));
            continue;
        }
        const std::size_t open = std::min(call.find('('), call.size());
        const std::size_t firstDot = call.find('.');
        const std::size_t secondDot = call.find('.', firstDot + 1);
        if (secondDot < open)
            call.replace(secondDot, 1, "__");
        if (call.find('(') == std::string::npos)
            call += "()";
        calls.push_back("SELECT " + rewrite(call, parameters));
    }
    return calls;
}

}  // namespace

Translation translateForPostgres(std::string_view oracleSql, const RoutineLookup& isRoutine,
                                 const ColumnKindLookup& columnKind)
{
    Translation translation = translate(oracleSql, isRoutine, columnKind);
    translation.statements.clear();
    std::string_view text = oracleSql;
    while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    if (translation.kind == Translation::Kind::Block)
        translation.statements = blockCalls(oracleSql, translation.parameters);
    else if (translation.kind != Translation::Kind::SetRole)
        translation.statements = {rewrite(text, translation.parameters)};
    return translation;
}

}  // namespace zorva::erpdb::sql
