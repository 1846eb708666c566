// Oracle's number functions: ORA_DIV, ORA_NZ, ORA_ROUND, ORA_TRUNC, ORA_TO_NUMBER, ORA_MOD,
// ORA_FLOOR, ORA_CEIL, ORA_SIGN, ORA_NUMBER_OF (the implicit conversion to a number) and
// ORA_ROWNUM_LIMIT.
#include "FunctionLibrary.h"

#include "DateFormat.h"
#include "FunctionCall.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zorva::erpdb::sql {

namespace {

// Every translated division: NULL when either side is NULL, whatever the divisor, as in
// Oracle; ORA-01476 for a zero divisor; and a REAL quotient, where SQLite would divide
// integers as integers.
void divide(FunctionCall& call)
{
    const std::optional<double> dividend = call.real(0);
    const std::optional<double> divisor = call.real(1);
    if (!dividend || !divisor)
        return call.setNull();
    if (*divisor == 0.0)
        throw OracleError(1476, "divisor is equal to zero");
    const double quotient = *dividend / *divisor;
    if (!std::isfinite(quotient))
        throw OracleError(1426, "numeric overflow");
    call.setReal(quotient);
}

// The divisor of a division whose dividend the translator could not tell: a REAL, and
// never zero, which SQLite would turn into NULL.
void divisor(FunctionCall& call)
{
    const std::optional<double> value = call.real(0);
    if (!value)
        return call.setNull();
    if (*value == 0.0)
        throw OracleError(1476, "divisor is equal to zero");
    call.setReal(*value);
}

// ROUND(n [, places]) and TRUNC(n [, places]); a text second argument is a date unit.
template <bool Round>
void roundOrTruncate(FunctionCall& call)
{
    if (call.count() == 2 && call.isText(1)) {
        const std::optional<double> day = call.date(0);
        const std::optional<std::string> unit = call.text(1);
        if (!day || !unit)
            return call.setNull();
        return call.setReal(Round ? DateFormat::round(*day, *unit) : DateFormat::truncate(*day, *unit));
    }
    const std::optional<Decimal> value = call.number(0);
    const std::optional<std::int64_t> places = call.count() == 2 ? call.integer(1) : std::optional<std::int64_t>(0);
    if (!value || !places)
        return call.setNull();
    const int p = static_cast<int>(std::clamp<std::int64_t>(*places, -1000, 1000));
    call.setNumber(Round ? value->rounded(p) : value->truncated(p));
}

void toNumber(FunctionCall& call)
{
    if (!call.isText(0)) {
        const std::optional<Decimal> value = call.number(0);
        return value ? call.setNumber(*value) : call.setNull();
    }
    std::optional<std::string> text = call.text(0);
    if (!text)
        return call.setNull();
    // A mask with group separators lets the text have them.
    const std::optional<std::string> mask = call.count() == 2 ? call.text(1) : std::nullopt;
    if (mask && (mask->find(',') != std::string::npos || mask->find('G') != std::string::npos ||
                 mask->find('g') != std::string::npos))
        std::erase(*text, ',');
    const std::optional<Decimal> value = Decimal::parse(*text);
    if (!value)
        throw OracleError(1722, "invalid number");
    call.setNumber(*value);
}

// MOD(m, n) keeps the sign of m, and MOD(m, 0) is m.
void modulo(FunctionCall& call)
{
    const std::optional<Decimal> m = call.number(0);
    const std::optional<Decimal> n = call.number(1);
    if (!m || !n)
        return call.setNull();
    if (n->isZero())
        return call.setNumber(*m);
    const auto mi = m->toInteger(), ni = n->toInteger();
    if (mi && ni && !(*mi == INT64_MIN && *ni == -1))
        return call.setNumber(Decimal::fromInteger(*mi % *ni));
    call.setNumber(Decimal::fromComputed(std::fmod(m->toDouble(), n->toDouble())));
}

template <double (*Operation)(double)>
void wholeNumber(FunctionCall& call)
{
    const std::optional<Decimal> value = call.number(0);
    if (!value)
        return call.setNull();
    if (value->isInteger())
        return call.setNumber(*value);
    call.setNumber(Decimal::fromDouble(Operation(value->toDouble())));
}

double floorOf(double x)
{
    return std::floor(x);
}
double ceilOf(double x)
{
    return std::ceil(x);
}

void sign(FunctionCall& call)
{
    const std::optional<Decimal> value = call.number(0);
    if (!value)
        return call.setNull();
    call.setNumber(Decimal::fromInteger(value->isZero() ? 0 : value->isNegative() ? -1 : 1));
}

// Oracle's implicit conversion to a number: text as TO_NUMBER reads it (ORA-01722 for
// text that is none), anything else exactly as it is.
void implicitNumber(FunctionCall& call)
{
    if (call.isText(0))
        return toNumber(call);
    call.setArgument(0);
}

// How many rows a WHERE condition on ROWNUM lets through, from pairs of comparison and
// value ('<=', 3, ...); -1 for all. Rows are numbered as they pass, and a row whose number
// fails is not counted, so the first failing number ends the rows: ROWNUM > 1 lets none.
void rownumLimit(FunctionCall& call)
{
    constexpr double kAll = 9.0e18;
    double rows = kAll;
    for (int i = 0; i + 1 < call.count(); i += 2) {
        const std::optional<std::string> op = call.text(i);
        const std::optional<double> value = call.real(i + 1);
        if (!op || !value)
            return call.setReal(0);  // a comparison with NULL is never true
        const double n = *value;
        double passing = kAll;
        if (*op == "<=")
            passing = std::floor(n);
        else if (*op == "<")
            passing = std::ceil(n) - 1;
        else if (*op == "=")
            passing = n == 1 ? 1 : 0;
        else if (*op == ">=")
            passing = n <= 1 ? kAll : 0;
        else if (*op == ">")
            passing = n < 1 ? kAll : 0;
        else if (*op == "<>" && n >= 1 && n == std::floor(n))
            passing = n - 1;
        rows = std::min(rows, std::max(passing, 0.0));
    }
    if (rows >= kAll)
        return call.setNumber(Decimal::fromInteger(-1));
    call.setNumber(Decimal::fromInteger(static_cast<std::int64_t>(rows)));
}

}  // namespace

void registerNumberFunctions(sqlite3* db)
{
    registerFunction(db, "ORA_DIV", 2, 2, divide);
    registerFunction(db, "ORA_NZ", 1, 1, divisor);
    registerFunction(db, "ORA_ROUND", 1, 2, roundOrTruncate<true>);
    registerFunction(db, "ORA_TRUNC", 1, 2, roundOrTruncate<false>);
    registerFunction(db, "ORA_TO_NUMBER", 1, 2, toNumber);
    registerFunction(db, "ORA_NUMBER_OF", 1, 1, implicitNumber);
    registerFunction(db, "ORA_ROWNUM_LIMIT", -1, -1, rownumLimit);
    registerFunction(db, "ORA_MOD", 2, 2, modulo);
    registerFunction(db, "ORA_FLOOR", 1, 1, wholeNumber<floorOf>);
    registerFunction(db, "ORA_CEIL", 1, 1, wholeNumber<ceilOf>);
    registerFunction(db, "ORA_SIGN", 1, 1, sign);
}

}  // namespace zorva::erpdb::sql
