// Oracle's character functions: ORA_CONCAT, ORA_UPPER, ORA_LOWER, ORA_LENGTH,
// ORA_SUBSTR, ORA_INSTR, ORA_LPAD, ORA_RPAD, ORA_TRIM, ORA_LTRIM, ORA_RTRIM, ORA_REPLACE,
// ORA_TRANSLATE, ORA_INITCAP, ORA_CHR, ORA_ASCII.
#include "FunctionLibrary.h"

#include "FunctionCall.h"
#include "OracleCase.h"
#include "OracleText.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

// a || b || ...: NULL counts as empty text; the result is NULL only when all parts are.
void concat(FunctionCall& call)
{
    std::string joined;
    for (int i = 0; i < call.count(); ++i)
        if (const std::optional<std::string> part = call.text(i)) {
            joined += *part;
            if (joined.size() > text::kMaxTextBytes)
                text::textTooLong();
        }
    call.setText(joined);
}

template <std::string (*Map)(std::string_view)>
void changeCase(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    call.setText(s ? std::optional<std::string>(Map(*s)) : std::nullopt);
}

void length(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    if (!s)
        return call.setNull();
    call.setNumber(Decimal::fromInteger(text::length(*s)));
}

void substr(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    const std::optional<std::int64_t> position = call.integer(1);
    const std::optional<std::int64_t> length = call.count() == 3 ? call.integer(2) : std::nullopt;
    if (!s || !position || (call.count() == 3 && !length))
        return call.setNull();
    call.setText(text::substr(*s, *position, length));
}

void instr(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    const std::optional<std::string> sub = call.text(1);
    const std::optional<std::int64_t> position = call.count() >= 3 ? call.integer(2) : 1;
    const std::optional<std::int64_t> occurrence = call.count() == 4 ? call.integer(3) : 1;
    if (!s || !sub || !position || !occurrence)
        return call.setNull();
    call.setNumber(Decimal::fromInteger(text::instr(*s, *sub, *position, *occurrence)));
}

template <bool Left>
void pad(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    const std::optional<std::int64_t> width = call.integer(1);
    const std::optional<std::string> padding = call.count() == 3 ? call.text(2) : std::string(" ");
    if (!s || !width || !padding)
        return call.setNull();
    call.setText(text::pad(*s, *width, *padding, Left));
}

template <bool Leading, bool Trailing>
void trim(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    const std::optional<std::string> set = call.count() == 2 ? call.text(1) : std::string(" ");
    if (!s || !set)
        return call.setNull();
    call.setText(text::trim(*s, *set, Leading, Trailing));
}

void replace(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    if (!s)
        return call.setNull();
    const std::optional<std::string> from = call.text(1);
    const std::optional<std::string> to = call.count() == 3 ? call.text(2) : std::nullopt;
    call.setText(text::replace(*s, from.value_or(""), to.value_or("")));
}

// Any NULL argument makes the result NULL.
void translate(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    const std::optional<std::string> from = call.text(1);
    const std::optional<std::string> to = call.text(2);
    if (!s || !from || !to)
        return call.setNull();
    call.setText(text::translate(*s, *from, *to));
}

void initcap(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    call.setText(s ? std::optional<std::string>(text::initcap(*s)) : std::nullopt);
}

void chr(FunctionCall& call)
{
    const std::optional<std::int64_t> code = call.integer(0);
    if (!code)
        return call.setNull();
    if (*code < 0 || *code > 0xFFFFFFFFLL)
        throw OracleError(1426, "numeric overflow");
    call.setText(text::characterOfCode(static_cast<std::uint32_t>(*code)));
}

void ascii(FunctionCall& call)
{
    const std::optional<std::string> s = call.text(0);
    if (!s)
        return call.setNull();
    call.setNumber(Decimal::fromInteger(text::codeOfFirstCharacter(*s)));
}

}  // namespace

void registerTextFunctions(sqlite3* db)
{
    registerFunction(db, "ORA_CONCAT", -1, -1, concat);
    registerFunction(db, "ORA_UPPER", 1, 1, changeCase<upperText>);
    registerFunction(db, "ORA_LOWER", 1, 1, changeCase<lowerText>);
    registerFunction(db, "ORA_LENGTH", 1, 1, length);
    registerFunction(db, "ORA_SUBSTR", 2, 3, substr);
    registerFunction(db, "ORA_INSTR", 2, 4, instr);
    registerFunction(db, "ORA_LPAD", 2, 3, pad<true>);
    registerFunction(db, "ORA_RPAD", 2, 3, pad<false>);
    registerFunction(db, "ORA_TRIM", 1, 1, trim<true, true>);
    registerFunction(db, "ORA_LTRIM", 1, 2, trim<true, false>);
    registerFunction(db, "ORA_RTRIM", 1, 2, trim<false, true>);
    registerFunction(db, "ORA_REPLACE", 2, 3, replace);
    registerFunction(db, "ORA_TRANSLATE", 3, 3, translate);
    registerFunction(db, "ORA_INITCAP", 1, 1, initcap);
    registerFunction(db, "ORA_CHR", 1, 1, chr);
    registerFunction(db, "ORA_ASCII", 1, 1, ascii);
}

}  // namespace zorva::erpdb::sql
