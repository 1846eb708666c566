// Oracle's conversion and date functions: ORA_TO_CHAR, ORA_TO_DATE, ORA_TRUNC_DATE,
// ORA_ROUND_DATE. Dates are day numbers (days since 30/12/1899).
#include "FunctionLibrary.h"

#include "DateFormat.h"
#include "FunctionCall.h"
#include "NumberFormat.h"

namespace zorva::erpdb::sql {

namespace {

constexpr const char* kDateTimeMask = "DD/MM/YYYY HH24:MI:SS";

// Number masks are made of digit positions; date masks never hold a 9 or a 0.
bool isNumberMask(const std::string& mask)
{
    return mask.find_first_of("90") != std::string::npos;
}

void toChar(FunctionCall& call)
{
    if (call.count() == 1) {
        if (call.isText(0))
            return call.setText(call.text(0));
        const std::optional<Decimal> value = call.number(0);
        return call.setText(value ? std::optional<std::string>(value->toText()) : std::nullopt);
    }
    const std::optional<std::string> mask = call.text(1);
    if (!mask)
        return call.setNull();
    if (isNumberMask(*mask)) {
        const std::optional<Decimal> value = call.number(0);
        return call.setText(value ? std::optional<std::string>(formatNumber(*value, *mask)) : std::nullopt);
    }
    const std::optional<double> day = call.date(0);
    call.setText(day ? std::optional<std::string>(DateFormat::format(*day, *mask)) : std::nullopt);
}

void toDate(FunctionCall& call)
{
    // Without a mask a date (a day number) passes unchanged; with one, a number is read
    // as its digits, as in TO_DATE(20240131, 'YYYYMMDD').
    if (!call.isText(0) && call.count() == 1) {
        const std::optional<double> day = call.date(0);
        return day ? call.setReal(*day) : call.setNull();
    }
    const std::optional<std::string> text = call.text(0);
    const std::optional<std::string> mask = call.count() == 2 ? call.text(1) : std::string(kDateTimeMask);
    if (!text || !mask)
        return call.setNull();
    call.setReal(DateFormat::parse(*text, *mask));
}

template <bool Round>
void dateUnit(FunctionCall& call)
{
    const std::optional<double> day = call.date(0);
    const std::optional<std::string> unit = call.count() == 2 ? call.text(1) : std::string("DD");
    if (!day || !unit)
        return call.setNull();
    call.setReal(Round ? DateFormat::round(*day, *unit) : DateFormat::truncate(*day, *unit));
}

}  // namespace

void registerDateFunctions(sqlite3* db)
{
    registerFunction(db, "ORA_TO_CHAR", 1, 2, toChar);
    registerFunction(db, "ORA_TO_DATE", 1, 2, toDate);
    registerFunction(db, "ORA_TRUNC_DATE", 1, 2, dateUnit<false>);
    registerFunction(db, "ORA_ROUND_DATE", 1, 2, dateUnit<true>);
}

}  // namespace zorva::erpdb::sql
