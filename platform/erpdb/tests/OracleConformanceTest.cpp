// Oracle statements run through the real ERP database, each with the result Oracle gives.
#include <testing/OracleTestDatabase.h>

namespace zorva::erpdb::testing {
namespace {

struct Case {
    const char* sql;
    // An empty string stands for no rows at all, as with the `rownum > 1` case.
    const char* expected;  // rows as OracleTestDatabase::rowsOf writes them
    // Where the server engine answers otherwise, its answer (rows, or the error's text) and why.
    const char* onServer = nullptr;
    // The reason is only printed when a case fails; nothing checks it.
    const char* why = nullptr;
};

// Why the server engine answers some cases otherwise than Oracle and the embedded engine
// (the list with its consequences is in docs/ARCHITECTURE.md).
constexpr const char* kServerOrder = "rows without ORDER BY come in the server's order (storage order, a hashed "
                                     "UNION), and an UPDATE stores the new row version last";
// Given where Oracle refuses a date past 9999-12-31 with ORA-01841 but the server returns a row,
// as with `add_months(date '9999-12-01', 1)`.
constexpr const char* kYear10000 = "the server's timestamps go past the year 9999";
// Given for ORA-01426 numeric overflow and ORA-01489 concatenation-length refusals that the server
// runs to a result instead.
constexpr const char* kNoOracleLimits = "PostgreSQL's numeric and text have no 38-digit, 1e126 or 4000-byte bound";
// Covers text left over after a complete date (ORA-01830 in Oracle) and a day name `next_day` does
// not know, which the server reports with another code.
constexpr const char* kLenientDates = "orafce reads trailing text of a date and tells no error apart by field";
// Covers `to_char` masks, `to_number` with a format and `chr`, whose server results differ in
// text, not in whether they run.
constexpr const char* kPostgresFormats = "the number format mask and CHR are PostgreSQL's (code points, ' ##')";
// Covers a quoted lower-case name, which on the server collides with the same name unquoted.
constexpr const char* kFoldedNames = "quoted lower-case names are the server's unquoted names";
// Covers `to_date` applied to a DATE, which the server refuses as an unknown name (904) instead of
// Oracle's year-range error.
constexpr const char* kServerTypeErrors = "TO_DATE of a DATE does not resolve on the server (no conversion through text)";

// Oracle's answer, or on the server engine the answer it gives instead for the reason `why`.
template <typename T>
T oracleOrServer(T oracle, T server, const char* why)
{
    // The cast only keeps `why` from being reported as unused; the reason lives in the call's
    // source text.
    static_cast<void>(why);  // documents the case
    // The engine is asked at each call, so the same expression serves both engines;
    // `oracleOrServer(1841, 933, kPostgresFormats)` yields 933 on the server and 1841 on any other
    // engine.
    return test::testEngineIsServer() ? server : oracle;
}

// Fixture for Oracle conformance checks. Its helpers are static and reach the database through the
// inherited `session()`, `resultOf` and `oracleErrorOf`.
class OracleConformanceTest : public OracleTestDatabase {
protected:
    // The error a statement fails with, in preparing, running or reading its rows.
    static OracleError errorOf(const std::string& sql)
    {
        // The statement is prepared, executed and read to its end inside one lambda, so a failure
        // at any of the three stages becomes the returned error.
        return oracleErrorOf([&] {
            const auto statement = session().prepare(sql);
            statement->execute();
            // The empty loop reads every row, so an error raised only while rows are fetched is
            // also caught, not just one from prepare or execute.
            while (statement->next()) {
            }
        });
    }

    // A statement Oracle refuses with `code` (or `message`) that the server engine runs, for
    // the reason `why`.
    static void expectRefusedUnlessServer(const std::string& sql, int code, const char* why)
    {
        // On the server the statement only has to run without throwing; `why` goes into the
        // failure message, so a later change in server behaviour shows its documented reason.
        if (test::testEngineIsServer())
            EXPECT_NO_THROW(resultOf(sql)) << sql << "\n  on the server: " << why;
        else
            EXPECT_EQ(errorOf(sql).code(), code) << sql;
    }
    // This overload compares the whole message text, for refusals where the quoted name in the
    // message matters and not only the code.
    static void expectRefusedUnlessServer(const std::string& sql, const char* message, const char* why)
    {
        if (test::testEngineIsServer())
            EXPECT_NO_THROW(resultOf(sql)) << sql << "\n  on the server: " << why;
        else
            EXPECT_STREQ(errorOf(sql).what(), message) << sql;
    }

    // Each case is checked on its own with EXPECT, so one failing case is reported and the rest
    // still run.
    static void expectResults(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            // The server's answer is used only when the engine is the server and the case gives
            // one; otherwise Oracle's answer is required from both engines.
            const std::string expected = test::testEngineIsServer() && c.onServer ? c.onServer : c.expected;
            try {
                // The reason is appended to the failure output only when the case has one.
                EXPECT_EQ(resultOf(c.sql), expected) << c.sql << (c.why ? std::string("\n  on the server: ") + c.why : "");
            } catch (const OracleError& error) {
                // A thrown OracleError is compared by its message with the same expected text, so
                // a case can expect an error just by giving the message, as the `to_number` case
                // with a format does on the server.
                EXPECT_EQ(error.what(), expected) << c.sql;
            }
        }
    }
};

// Number masks keep a leading position for the sign: `'999'` gives four characters, so -5 becomes
// "  -5" with the sign next to the digits and 5 becomes "   5".
TEST_F(OracleConformanceTest, NumberFormatsAndConversions)
{
    // Masks with FM drop the padding, and an S or MI in the mask moves the sign position to the
    // named side, so `'99MI'` of 5 ends with a blank where the minus would go.
    expectResults({
        {"select to_char(5,'09') from dual", " 05"},  // a blank sign position
        {"select to_char(-5,'09') from dual", "-05"},
        {"select to_char(5,'999') from dual", "   5"},
        {"select to_char(-5,'999') from dual", "  -5"},  // the sign goes next to the digits
        {"select to_char(0,'999') from dual", "   0"},
        {"select to_char(1234.5,'9,999.99') from dual", " 1,234.50"},
        {"select to_char(12,'9,999') from dual", "    12"},  // no separator before the first digit
        {"select to_char(0.5,'990.99') from dual", "   0.50"},
        {"select to_char(0.5,'999.99') from dual", "    .50"},
        {"select to_char(2.675,'90.99') from dual", "  2.68"},
        {"select to_char(123,'99') from dual", "###", " ##", kPostgresFormats},  // too large for the mask
        {"select to_char(12,'FM999.99') from dual", "12."},
        {"select to_char(1.5,'FM990.00') from dual", "1.50"},
        {"select to_char(5,'S99') from dual", " +5"},
        {"select to_char(5,'99MI') || '|' from dual", " 5 |"},
        {"select to_char(0.5) || ' ' || to_char(-1.25) || ' ' || to_char(100) from dual", ".5 -1.25 100"},
        {"select to_number(' 12.50 ') from dual", "12.5"},
        {"select to_number('1,234.5', '9,999.9') from dual", "1234.5",
         "ORA-03001: unimplemented feature: TO_NUMBER with a format", kPostgresFormats},
        {"select 'n' || 0.5 || '/' || 7 from dual", "n.5/7"},
        // A computed number is written as Oracle's decimal result, not as its binary noise.
        {"select to_char(1.15 * 3), to_char(1.15 * 3, 'FM90.0') from dual", "3.45|3.5"},  // 3.4499999999999997
        {"select 'n' || 0.29 * 100 from dual", "n29"},                                    // 28.999999999999996
    });
}

// Arithmetic is decimal rather than binary floating point. `round(2.675, 2)` gives 2.68 because
// the literal is exactly 2.675, while a double holding it lies just below and would round down.
TEST_F(OracleConformanceTest, ArithmeticRoundingAndTruncation)
{
    // `mod(5, 0)` returns the dividend 5 instead of failing as `1/0` does. In the produto row,
    // `count(peso_liquido)` skips the product whose weight is NULL, so the average divides by two
    // rows, not three.
    expectResults({
        {"select 7/2 from dual", "3.5"},  // decimal, not integer division
        {"select 6/3, -7/2 from dual", "2|-3.5"},
        {"select 2 + 3 * 4 - 10 / 5 from dual", "12"},
        {"select round(2.675, 2) from dual", "2.68"},  // the decimal value, not the double
        {"select round(1.005, 2), round(0.285, 2) from dual", "1.01|0.29"},
        {"select round(-2.5), round(2.5), round(-0.5) from dual", "-3|3|-1"},  // half away from zero
        // Decimal arithmetic: in binary 3 * 1.005 is 3.0149999999999997, 0.29 * 100 is
        // 28.999999999999996 and 0.1 + 0.2 is 0.30000000000000004.
        {"select round(3 * 1.005, 2), round(-3 * 1.005, 2), trunc(0.29 * 100) from dual", "3.02|-3.02|29"},
        {"select round(0.1 + 0.2, 20), mod(5.3, 1) from dual", "0.3|0.3"},
        {"select round('1.0049999999999999', 2) from dual", "1"},  // text converts exactly
        {"select round(1234.5678, -2), round(1250, -2) from dual", "1200|1300"},
        {"select round(sum(x)) from (select 1.4 x from dual union all select 1.2 from dual)", "3"},
        {"select round(null), round(2.5, null) from dual", "NULL|NULL"},
        {"select trunc(2.789, 1), trunc(-2.7), trunc(1999, -2) from dual", "2.7|-2|1900"},
        {"select mod(-11, 4), mod(11, -4), mod(5, 0) from dual", "-3|3|5"},
        // A NULL on either side makes the quotient NULL before the divisor is looked at.
        {"select null / 0, 0 / null, (2 * null) / 0, 2 * null / 0 from dual", "NULL|NULL|NULL|NULL"},
        {"select 8 / null / 0, null / 2 / 0, 5 - null / 0, -null / 0 from dual", "NULL|NULL|NULL|NULL"},
        {"select nvl(null / 0, 7), case when 1 = 1 then null / 0 else 1 / 0 end from dual", "7|NULL"},
        {"select 2 * 3 / 4, 2 / 4 * 3, 10 / 4 / 5, 1 - 6 / 4 / 2 from dual", "1.5|1.5|0.5|0.25"},
        {"select sum(peso_liquido) / count(peso_liquido), max(peso_liquido) / min(peso_liquido) from zorva_ven.produto",
         "0.85|2.4"},
        {"select floor(-1.5), ceil(1.2), sign(-3), abs(-2) from dual", "-2|2|-1|2"},
        {"select greatest(1, 3, 2), least(4, 2, 8), greatest(1, null) from dual", "3|2|NULL"},
    });
}

// A DATE is a day number with a fraction for the time. 06/03 00:00 minus 01/03 12:00 is 5 days
// less half a day, so 4.5. Rounding noon to 'DD' moves to the next midnight.
TEST_F(OracleConformanceTest, DatesAreDayNumbers)
{
    // A DATE joined to text with `||` is written in the session's date format without its time,
    // giving "em 05/03/2024", while a bare DATE column comes out as "dd/mm/yyyy hh24:mi:ss".
    expectResults({
        {"select to_date('05/03/2024 14:07:09','dd/mm/yyyy hh24:mi:ss') from dual", "05/03/2024 14:07:09"},
        {"select to_char(to_date('05/03/2024 14:07','dd/mm/yyyy hh24:mi'),'dd/mm/yyyy hh24:mi:ss') from dual",
         "05/03/2024 14:07:00"},
        {"select to_char(date '2024-02-29', 'dd/mm/yyyy') from dual", "29/02/2024"},
        {"select to_date('20240131', 'yyyymmdd') from dual", "31/01/2024 00:00:00"},
        {"select trunc(to_date('05/03/2024 14:30','dd/mm/yyyy hh24:mi')) from dual", "05/03/2024 00:00:00"},
        {"select trunc(to_date('17/05/2024','dd/mm/yyyy'), 'MM') from dual", "01/05/2024 00:00:00"},
        {"select round(to_date('05/03/2024 12:00','dd/mm/yyyy hh24:mi'), 'DD') from dual", "06/03/2024 00:00:00"},
        {"select to_date('06/03/2024','dd/mm/yyyy') - to_date('01/03/2024 12:00','dd/mm/yyyy hh24:mi') from dual",
         "4.5"},  // a date minus a date is days
        {"select to_date('28/02/2024','dd/mm/yyyy') + 1 from dual", "29/02/2024 00:00:00"},
        {"select trunc(sysdate) - trunc(sysdate), sysdate - sysdate from dual", "0|0"},
        {"select 'em ' || to_date('05/03/2024','dd/mm/yyyy') from dual", "em 05/03/2024"},
    });
}

// `months_between` counts whole months, then adds the remaining days over 31. 15/03 against 01/02
// is 1 month plus 14 days, 1 + 14/31 = 1.451613.
TEST_F(OracleConformanceTest, CalendarFunctions)
{
    // 30/03 against 29/02 is not two last days of a month, so it gives 1 + 1/31 = 1.032258. Half a
    // day over 31 days, times 62, makes exactly 3.
    expectResults({
        // The last day of a month, or a day the target month lacks, gives the target's last day.
        {"select add_months(date '2024-01-31', 1), add_months(date '2024-02-29', 1), add_months(date '2024-03-15', "
         "-14) "
         "from dual",
         "29/02/2024 00:00:00|31/03/2024 00:00:00|15/01/2023 00:00:00"},
        {"select add_months(to_date('30/04/2023 10:30', 'dd/mm/yyyy hh24:mi'), 10), add_months(null, 1) from dual",
         "29/02/2024 10:30:00|NULL"},
        {"select last_day(to_date('10/02/2023 08:00', 'dd/mm/yyyy hh24:mi')), last_day(date '2024-12-01') from dual",
         "28/02/2023 08:00:00|31/12/2024 00:00:00"},
        // Whole months for the same day or two last days; otherwise the rest in days of 31.
        {"select months_between(date '2024-03-31', date '2024-02-29'), months_between(date '2024-01-15', date "
         "'2024-03-15') from dual",
         "1|-2"},
        {"select round(months_between(date '2024-03-15', date '2024-02-01'), 6), "
         "round(months_between(date '2024-03-30', date '2024-02-29'), 6) from dual",
         "1.451613|1.032258"},
        {"select round(months_between(to_date('02/01/2024 12:00', 'dd/mm/yyyy hh24:mi'), date '2024-01-01') * 62, 9) "
         "from dual",
         "3"},
        // 05/03/2024 was a Tuesday; the next Tuesday is a week later.
        {"select next_day(date '2024-03-05', 'friday'), next_day(date '2024-03-05', 'TUE'), "
         "next_day(to_date('05/03/2024 09:15', 'dd/mm/yyyy hh24:mi'), 'Sunday') from dual",
         "08/03/2024 00:00:00|12/03/2024 00:00:00|10/03/2024 09:15:00"},
        {"select extract(year from date '2024-03-05'), extract(month from date '2024-03-05'), "
         "extract(day from date '2024-03-05') from dual",
         "2024|3|5"},
        {"select extract(year from null), add_months(date '2024-01-31', 1) - date '2024-01-31' from dual", "NULL|29"},
    });
}

// Text functions count characters, not bytes, and treat the empty string as NULL. A padded result
// is cut to 4000 characters, so `rpad` to a billion reports a length of 4000.
TEST_F(OracleConformanceTest, TextFunctions)
{
    // Position 0 in `substr` acts as 1 and a negative start counts from the end, so
    // `substr('abcdef', -3, 2)` is "de". A start beyond either end, or a length of 0, gives NULL.
    expectResults({
        {"select upper('ação'), lower('ÉÇÃO ÿ'), upper('ÿ ő') from dual", "AÇÃO|éção ÿ|Ÿ Ő"},
        {"select substr('abcdef', 0, 2), substr('abcdef', -3), substr('abcdef', 2, 3) from dual", "ab|def|bcd"},
        {"select substr('abcdef', 2, 0), substr('abc', 5), substr('abc', -5) from dual", "NULL|NULL|NULL"},
        {"select substr('ação', 2, 2), length('ação'), length('') from dual", "çã|4|NULL"},
        {"select instr('banana','an'), instr('banana','an',1,2), instr('banana','an',-1), instr('banana','x') from "
         "dual",
         "2|4|4|0"},
        {"select lpad('7', 3, '0'), rpad('ab', 5, '-'), lpad('abcdef', 3), lpad('ç', 3) from dual",
         "007|ab---|abc|  ç"},
        {"select length(rpad('x', 1000000000, 'y')) from dual", "4000"},
        {"select trim('  a b  '), ltrim('xxaxx', 'x'), rtrim('xxaxx', 'x'), trim('   ') from dual", "a b|axx|xxa|NULL"},
        {"select replace('banana', 'an', 'AN'), replace('banana', 'an') from dual", "bANANa|ba"},
        {"select 'a' || null || 'b', null || null, concat('x', 1) from dual", "ab|NULL|x1"},
        {"select 1 + 2 || 3 from dual", "33"},  // || ranks with +
        {"select case when '' is null then 'null' else 'text' end from dual", "null"},
        {"select chr(65) || chr(97), ascii('A'), ascii('abc'), chr(null), ascii('') from dual", "Aa|65|97|NULL|NULL"},
        {"select ascii(chr(50089)), chr(50089) from dual", "50089|é", "50089|\xEC\x8E\xA9",
         kPostgresFormats},  // a UTF-8 database's codes
        {"select initcap('joão DA silva-x1y a_b'), initcap('ÉDSON o''neil') from dual",
         "João Da Silva-X1y A_B|Édson O'Neil"},
        {"select translate('a-b.c', '-.', '_'), translate('2024-03-05', '0123456789-', '0123456789') from dual",
         "a_bc|20240305"},
        {"select translate('ação', 'çã', 'ca'), translate('abc', 'a', null), translate('aaa', 'a', '') from dual",
         "acao|NULL|NULL"},
        {"select rtrim('abcxyxy', 'xy'), ltrim('  x'), substr('abcdef', -3, 2), instr('ação', 'ç') from dual",
         "abc|x|de|2"},
    });
}

// DECODE compares a NULL with a NULL as equal, and evaluates only the result it returns, so `1/0`
// in an untaken branch never raises ORA-01476.
TEST_F(OracleConformanceTest, DecodeAndNullHandling)
{
    // The count finds the one product whose peso_liquido is NULL, which DECODE maps to 1.
    expectResults({
        {"select decode(null, null, 'match', 'none') from dual", "match"},  // NULL finds NULL
        {"select decode(2, 1, 'one', 2, 'two', 'other'), decode(3, 1, 'one') from dual", "two|NULL"},
        {"select decode(1, 1, 0, 1/0) from dual", "0"},  // the branch not taken never runs
        {"select decode(0.0, 0, 'zero', 'other') from dual", "zero"},
        {"select nvl(null, 'x'), nvl2(1, 'a', 'b'), nvl2(null, 'a', 'b') from dual", "x|a|b"},
        {"select count(*) from zorva_ven.produto where decode(peso_liquido, null, 1, 0) = 1", "1"},
    });
}

// Oracle converts the text to the number or date it is compared with or computed on.
TEST_F(OracleConformanceTest, ImplicitConversionsOfText)
{
    // Text compared with or computed on a number is converted to a number, so '1.0' equals 1 and '
    // 7 ' lies between 5 and '8'. Text compared with a DATE column is read in the session's date
    // format.
    expectResults({
        {"select count(*) from dual where 1 = '1'", "1"},
        {"select count(*) from dual where '1.0' = 1 and 2 < '10' and ' 7 ' between 5 and '8'", "1"},
        {"select '5' + 1, 2 * '3', '1.5' - 1, 7 / '2' from dual", "6|6|0.5|3.5"},
        {"select count(*) from zorva_ven.produto where codigo_produto = '1001'", "1"},  // a NUMBER column
        {"select codigo_produto from zorva_ven.produto p where p.codigo_produto in ('1002', ' 2001 ') order by 1",
         "1002;2001"},
        {"select count(*) from zorva_ven.produto where '1001' < codigo_produto", "2"},
        // A DATE column and a text: the text is read in the session's date format.
        {"select sequencial_pedido from zorva_ven.pedido where data_entrega = '05/03/2024' order by 1", "1;3"},
        {"select sequencial_pedido from zorva_ven.pedido where data_entrega >= '06/03/2024 14:30:00'", "2"},
        {"select count(*) from zorva_ven.pedido where data_entrega between '01/03/2024' and '05/03/2024'", "2"},
        {"select count(*) from zorva_ven.pedido where trunc(data_entrega) in ('06/03/2024')", "1"},
        {"select count(*) from zorva_ven.linha where sequencial_linha = '2' and descricao = 'Suínos'", "1"},
    });
    // Text with no number form fails with ORA-01722 instead of comparing as false.
    EXPECT_EQ(errorOf("select count(*) from dual where 1 = 'abc'").code(), 1722);
    EXPECT_EQ(errorOf("select 'abc' + 1 from dual").code(), 1722);
    EXPECT_EQ(errorOf("select count(*) from zorva_ven.produto where codigo_produto = 'abc'").code(), 1722);
    // Here the column is the text side: DUAL's DUMMY holds 'X', which cannot become a number.
    EXPECT_EQ(errorOf("select count(*) from dual where dummy = 1").code(), 1722);  // a text column: TO_NUMBER('X')
    // The same conversion applies in an UPDATE's WHERE, so the text '1001' finds exactly the one
    // row of product 1001.
    EXPECT_EQ(
        session().execute("update zorva_ven.produto set peso_liquido = peso_liquido where codigo_produto = '1001'"), 1);
    // Text with no digits where a date is expected fails with ORA-01858.
    EXPECT_EQ(errorOf("select count(*) from zorva_ven.pedido where data_entrega = 'abc'").code(), 1858);
    // Oracle refuses text left over after a complete date with ORA-01830; the server engine runs
    // the statement.
    expectRefusedUnlessServer("select count(*) from zorva_ven.pedido where data_entrega < '05/03/2024 10:00:00 x'",
                              1830, kLenientDates);
    // 31/02/2024 does not exist, so the conversion fails with ORA-01847 instead of rolling over
    // into March.
    EXPECT_EQ(errorOf("select count(*) from zorva_ven.pedido where data_entrega > '31/02/2024'").code(), 1847);
}

// A bound value is typed by what was bound: text is converted to the NUMBER it is compared with,
// and a real is compared directly.
TEST_F(OracleConformanceTest, BoundTextComparedWithANumberConverts)
{
    const auto statement = session().prepare("select descricao from zorva_ven.produto where codigo_produto = :codigo");
    // The text "2001" becomes the number 2001 and finds Lombo.
    statement->bind("codigo", Value::text("2001"));
    statement->execute();
    EXPECT_EQ(rowsOf(*statement), "Lombo");
    // Rebinding the same prepared statement and executing again replaces the previous value and
    // reads new rows.
    statement->bind("codigo", Value::real(1001));
    statement->execute();
    EXPECT_EQ(rowsOf(*statement), "Picanha");
    // The whole bound value is converted as one text; it has no number form, so execution fails
    // with ORA-01722 and does not widen the condition.
    statement->bind("codigo", Value::text("x' or 'a'='a"));
    EXPECT_EQ(oracleErrorOf([&] { statement->execute(); }).code(), 1722);
}

// A bind variable is typed by its value: where text is needed, a date would have to be
// written in the session's date format, which the translation could not know to do.
TEST_F(OracleConformanceTest, ADateBoundWhereTextIsNeededIsRefusedByName)
{
    // In every statement :dia stands where a text is needed: after `||`, as an argument of `upper`
    // or `to_char`, and on the left of LIKE.
    for (const char* sql : {"select 'em ' || :dia from dual", "select upper(:dia) from dual",
                            "select to_char(:dia) from dual", "select count(*) from dual where :dia like '05%'"}) {
        const auto statement = session().prepare(sql);
        // A date bound there is refused by name with ORA-03001 rather than being turned into text.
        statement->bind("dia", day(2024, 3, 5));
        EXPECT_STREQ(oracleErrorOf([&] { statement->execute(); }).what(),
                     "ORA-03001: unimplemented feature: a date bound to :DIA where text is needed")
            << sql;
        // The same statement, rebound with text, must then run, so a refused execution leaves the
        // prepared statement usable.
        statement->bind("dia", Value::text("05/03/2024"));
        EXPECT_NO_THROW(statement->execute()) << sql;
    }
    // Compared with a DATE column, a bound date needs no text, and two orders are delivered on
    // 05/03/2024.
    const auto compared = session().prepare("select count(*) from zorva_ven.pedido where data_entrega = :dia");
    compared->bind("dia", day(2024, 3, 5));
    compared->execute();
    EXPECT_EQ(rowsOf(*compared), "2");
}

// A real bound as 0.0 must match the integer 0 in DECODE, because 0.0 is used to ask for every
// company.
TEST_F(OracleConformanceTest, BoundDoubleZeroMatchesIntegerZero)
{
    // :CODIGO_EMPRESA and :codigo_empresa are two spellings of one bind: a single bind in either
    // spelling fills both places, as the binds in each spelling below show.
    const auto statement = session().prepare("select count(*) from zorva_ven.pedido p where p.codigo_empresa = "
                                             "decode(:CODIGO_EMPRESA,0,p.CODIGO_EMPRESA,:codigo_empresa)");
    // 0.0 matches the search 0, so DECODE returns p.CODIGO_EMPRESA and the condition is true for
    // all three orders.
    statement->bind("codigo_empresa", Value::real(0.0));
    statement->execute();
    EXPECT_EQ(rowsOf(*statement), "3") << "0.0 means every company";
    // 2.0 is not 0, so DECODE returns 2 and only the one order of company 2 matches.
    statement->bind("CODIGO_EMPRESA", Value::real(2.0));
    statement->execute();
    EXPECT_EQ(rowsOf(*statement), "1");
}

// BETWEEN includes both ends, but an end date with no time is that day's midnight, so a delivery
// later that day falls outside it.
TEST_F(OracleConformanceTest, BetweenBoundDatesLeavesOutLaterTimesOfTheEndDay)
{
    const auto statement = session().prepare(
        "select sequencial_pedido from zorva_ven.pedido where data_entrega between :ini and :fim order by 1");
    // With 06/03 as the end and no time given, order 2's delivery at 14:30 on 06/03 is later than
    // the end, which leaves orders 1 and 3.
    statement->bind("ini", day(2024, 3, 5));
    statement->bind("fim", day(2024, 3, 6));
    statement->execute();
    EXPECT_EQ(rowsOf(*statement), "1;3") << "order 2 is delivered at 14:30 on the end day";
    // Moving the end to 14:30 itself takes order 2 in, because BETWEEN's upper bound is inclusive.
    statement->bind("fim", day(2024, 3, 6, 14, 30));
    statement->execute();
    EXPECT_EQ(rowsOf(*statement), "1;2;3");
}

// Oracle's (+) marks the side that may be missing, so every row of the other side is kept, with
// NULLs in place of the missing side's columns.
TEST_F(OracleConformanceTest, OuterJoins)
{
    // In the last case CAMARA's columns come first because it is named first in FROM, though
    // ALMOXARIFADO is the kept side; four NULLs stand for the missing camara row.
    expectResults({
        // Aves has no products: kept, with NULLs.
        {"select l.descricao, p.codigo_produto from zorva_ven.linha l, zorva_ven.produto p "
         "where l.sequencial_linha = p.sequencial_linha(+) order by l.sequencial_linha, p.codigo_produto",
         "Bovinos|1001;Bovinos|1002;Suínos|2001;Aves|NULL"},
        // A condition on the outer table with (+) joins; without it, it filters after the join.
        {"select l.descricao, p.codigo_produto from zorva_ven.linha l, zorva_ven.produto p "
         "where l.sequencial_linha = p.sequencial_linha(+) and p.peso_liquido(+) > 1 order by l.sequencial_linha",
         "Bovinos|1001;Suínos|NULL;Aves|NULL"},
        {"select l.descricao from zorva_ven.linha l, zorva_ven.produto p "
         "where l.sequencial_linha = p.sequencial_linha(+) and p.peso_liquido > 1",
         "Bovinos"},
        // An outer-joined inline view.
        {"select l.descricao, nvl(q.n, 0) from zorva_ven.linha l, "
         "(select sequencial_linha, count(*) n from zorva_ven.produto group by sequencial_linha) q "
         "where l.sequencial_linha = q.sequencial_linha(+) order by l.sequencial_linha",
         "Bovinos|2;Suínos|1;Aves|0"},
        // Written with the outer table first: SELECT * keeps Oracle's column order.
        {"select * from zorva_mat.camara c, zorva_mat.almoxarifado a "
         "where a.codigo_almoxarifado = c.codigo_almoxarifado(+) and a.codigo_almoxarifado = 2",
         "NULL|NULL|NULL|NULL|2|2|Filial"},
    });
}

// In ascending order NULL sorts after every value and in descending order before every value,
// unless NULLS FIRST or NULLS LAST says otherwise; product 1002 has the NULL weight.
TEST_F(OracleConformanceTest, NullsSortLastAscendingAndFirstDescending)
{
    // The window cases apply the same NULL rule inside OVER: the descending `row_number` gives
    // product 1002 number 1, and the running `sum(1)` counts rows in window order.
    expectResults({
        {"select codigo_produto from zorva_ven.produto order by peso_liquido", "2001;1001;1002"},
        {"select codigo_produto from zorva_ven.produto order by peso_liquido desc", "1002;1001;2001"},
        {"select codigo_produto from zorva_ven.produto order by peso_liquido nulls first", "1002;2001;1001"},
        {"select codigo_produto, row_number() over (order by peso_liquido desc) from zorva_ven.produto "
         "order by codigo_produto",
         "1001|2;1002|1;2001|3"},
        {"select codigo_produto, sum(1) over (order by codigo_unidade_peso, codigo_produto rows unbounded preceding) "
         "from zorva_ven.produto order by 2",
         "1001|1;2001|2;1002|3"},
    });
}

// LIKE compares case-sensitively, so 'bov%' finds nothing in "Bovinos".
TEST_F(OracleConformanceTest, LikeTellsCaseApart)
{
    expectResults({
        {"select count(*) from zorva_ven.linha where descricao like 'bov%'", "0"},
        {"select count(*) from zorva_ven.linha where descricao like 'Bov%'", "1"},
    });
}

// A quoted name keeps its exact case, and an unquoted name means its upper-case form.
TEST_F(OracleConformanceTest, QuotedNamesKeepTheirCase)
{
    // Oracle tells the quoted "x" from the unquoted x, which means X. On the server both end up
    // named x, so the reference is ambiguous.
    expectResults({
        {"select \"DUMMY\", d.\"DUMMY\" from dual d", "X|X"},
        {"select \"x\", \"X\" from (select 1 \"x\", 2 x from dual)", "1|2",
         "ORA-00600: internal error code, arguments: [42702] [column reference \"x\" is ambiguous]", kFoldedNames},
        {"select \"Total\" from (select count(*) \"Total\" from zorva_ven.produto) order by \"Total\"", "3"},
        {"select count(*) from \"ZORVA_VEN\".\"PRODUTO\" where \"CODIGO_PRODUTO\" > 1001", "2"},
    });
}

// Statement text calls Oracle's functions only, in any case and quoted or not; a quoted
// name is the function of exactly that name. SQLite's own functions and the database's
// internal ones are no functions at all.
TEST_F(OracleConformanceTest, FunctionsAreOraclesWhateverTheSpelling)
{
    // Quoted upper-case Oracle names and any mixed-case unquoted spelling reach the same
    // functions.
    expectResults({
        {"select \"UPPER\"('a'), \"NVL\"(null, 1), \"SUBSTR\"('abc', 2), Lower('A') from dual", "A|1|bc|a"},
        {"select \"DECODE\"(1, 1, 'um'), \"COUNT\"(*) from dual", "um|1"},
    });
    // Each name, quoted exactly as written, names no Oracle function. "upper" in lower case is not
    // UPPER, and the others are SQLite's or the database's own names.
    for (const char* name : {"upper", "HEX", "hex", "SQLITE_VERSION", "RANDOMBLOB", "FTS3_TOKENIZER", "ORA_USER",
                             "ORA_SYSDATE", "ZORVA__PKG_ZORVA__SET_EMPRESA"}) {
        // The name is built once, so the expected message repeats it exactly as it was quoted.
        const std::string quoted = "\"" + std::string(name) + "\"";
        EXPECT_EQ(errorOf("select " + quoted + "(1) from dual").what(),
                  "ORA-00904: " + quoted + ": invalid identifier");
    }
    // Unquoted, the name is upper-cased before the lookup, and the message shows it that way.
    EXPECT_STREQ(errorOf("select sqlite_version() from dual").what(),
                 "ORA-00904: \"SQLITE_VERSION\": invalid identifier");
    // LISTAGG is an Oracle name that is not implemented, so it gets ORA-03001 instead of
    // ORA-00904.
    EXPECT_STREQ(errorOf("select \"LISTAGG\"(dummy) from dual").what(),
                 "ORA-03001: unimplemented feature: function LISTAGG");
}

// Column names follow Oracle: an alias in quotes keeps its case, an unquoted alias is upper-cased,
// and an expression without an alias is named by its text upper-cased with blanks removed, as in
// NVL(NULL,0).
TEST_F(OracleConformanceTest, ColumnNamesAsOracleGivesThem)
{
    const auto statement =
        session().prepare("select sysdate \"Data\", nvl(null, 0), dummy, 1 x, user, d.dummy \"dummy\" from dual d");
    statement->execute();
    ASSERT_EQ(statement->columnCount(), 6);
    const std::vector<std::string> expected = {"Data", "NVL(NULL,0)", "DUMMY", "X", "USER", "dummy"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(statement->columnName(c), expected[static_cast<std::size_t>(c)]);
    // The SYSDATE column is described as a Date, not as text or a number.
    EXPECT_EQ(statement->columnType(0), ColumnType::Date);
    ASSERT_TRUE(statement->next());
    // The USER column returns the session's user.
    EXPECT_EQ(statement->value(4).asText(), session().user());
}

// Failures carry Oracle's ORA codes and message texts, whichever stage raises them.
TEST_F(OracleConformanceTest, ErrorsCarryOraclesCodes)
{
    EXPECT_STREQ(errorOf("select 1/0 from dual").what(), "ORA-01476: divisor is equal to zero");
    // `count(*)` over DUAL is 1, so the divisor is 1 - 1 = 0.
    EXPECT_STREQ(errorOf("select count(*) / (count(*) - 1) from dual").what(), "ORA-01476: divisor is equal to zero");
    EXPECT_EQ(errorOf("select 0 / 0 from dual").code(), 1476);
    EXPECT_EQ(errorOf("select 2 * 3 / (1 - 1) from dual").code(), 1476);
    EXPECT_EQ(errorOf("select 8 / 2 / 0 from dual").code(), 1476);
    // '6' converts to a number first, so the error is the division's ORA-01476, not ORA-01722;
    // with 'seis' the conversion fails first.
    EXPECT_EQ(errorOf("select '6' / 0 from dual").code(), 1476);
    EXPECT_EQ(errorOf("select 'seis' / 2 from dual").code(), 1722);
    // 1e300 / 1e-300 is 1e600, beyond Oracle's numeric range, so Oracle raises ORA-01426; the
    // server has no such bound.
    expectRefusedUnlessServer("select 1e300 / 1e-300 from dual", 1426, kNoOracleLimits);
    EXPECT_STREQ(errorOf("select nao_existe from dual").what(), "ORA-00904: \"NAO_EXISTE\": invalid identifier");
    // Even with WHERE 1 = 0 leaving no rows, the quoted name is refused as an identifier instead
    // of being read as a text literal.
    EXPECT_EQ(errorOf("select \"Nada\" from dual where 1 = 0").code(), 904) << "a quoted name is never text";
    // A quoted name keeps its case: "dummy" is not DUMMY.
    expectRefusedUnlessServer("select \"dummy\" from dual", "ORA-00904: \"dummy\": invalid identifier", kFoldedNames);
    // The message quotes the qualifier and the name separately, each in the case it was written.
    EXPECT_STREQ(errorOf("select d.\"Dummy\" from dual d").what(), "ORA-00904: \"D\".\"Dummy\": invalid identifier");
    expectRefusedUnlessServer("select count(*) from \"zorva_ven\".\"produto\"", 942, kFoldedNames);
    expectRefusedUnlessServer("select x from (select 1 \"x\" from dual)", 904, kFoldedNames);
    EXPECT_EQ(errorOf("select * from zorva_ven.nao_existe").code(), 942);
    EXPECT_EQ(errorOf("select to_number('abc') from dual").code(), 1722);
    EXPECT_EQ(errorOf("select to_date('31/02/2024', 'dd/mm/yyyy') from dual").code(), 1847);
    // A date mask on a number is refused: ORA-01841 in Oracle, ORA-00933 on the server.
    EXPECT_EQ(errorOf("select to_char(1e300, 'dd/mm/yyyy') from dual").code(), oracleOrServer(1841, 933, kPostgresFormats));
    EXPECT_STREQ(errorOf("select next_day(sysdate, 'segunda') from dual").what(),
                 oracleOrServer("ORA-01846: not a valid day of the week",
                                "ORA-01858: a non-numeric character was found where a numeric was expected",
                                kLenientDates));
    // EXTRACT of HOUR from a DATE is refused with ORA-30076; only year, month and day are taken,
    // as in CalendarFunctions.
    EXPECT_EQ(errorOf("select extract(hour from sysdate) from dual").code(), 30076);
    // One month after 01/12/9999 lies in year 10000, outside Oracle's dates.
    expectRefusedUnlessServer("select add_months(date '9999-12-01', 1) from dual", 1841, kYear10000);
    EXPECT_STREQ(errorOf("select codigo_produto from zorva_ven.produto order by rownum").what(),
                 "ORA-03001: unimplemented feature: ROWNUM in ORDER BY");

    // A statement with a bind that was never set fails at execution with ORA-01008.
    const auto unbound = session().prepare("select :valor from dual");
    EXPECT_EQ(oracleErrorOf([&] { unbound->execute(); }).code(), 1008);
}

// A subquery in FROM or WHERE next to a set operator must be parsed as one branch, and a very long
// expression must still run.
TEST_F(OracleConformanceTest, SubqueriesBesideSetOperatorsAndLongExpressions)
{
    // 'a' followed by 300 more operands of 'b' joined with `||` gives a text of 301 characters.
    std::string concatenation = "select length('a'";
    for (int i = 0; i < 300; ++i)
        concatenation += " || 'b'";
    // The third case reads its rows without ORDER BY, so the server returns them in the order of
    // its hashed UNION.
    expectResults({
        {"select * from (select 1 a from dual) union all select 2 from dual", "1;2"},  // once a crash
        {"select a from (select 1 a from dual) union select 2 from dual order by 1", "1;2"},
        {"select 1 from dual where 1 in (select 1 from dual) union select 2 from dual", "1;2", "2;1", kServerOrder},
        {(concatenation + ") from dual").c_str(), "301"},  // more operands than SQLite takes in one call
    });
}

// A scalar subquery with no row gives NULL and one with a single row gives its value; more than
// one row is an error, even where only one value would be used.
TEST_F(OracleConformanceTest, ScalarSubqueryReturnsOneRowAtMost)
{
    expectResults({
        {"select (select descricao from zorva_ven.linha where sequencial_linha = 2) from dual", "Suínos"},
        {"select nvl((select 1 from dual where 1 = 0), 0) from dual", "0"},
        {"select descricao from zorva_ven.linha l where (select count(*) from zorva_ven.produto p "
         "where p.sequencial_linha = l.sequencial_linha) = 0",
         "Aves"},
        {"select codigo_produto, (select l.descricao from zorva_ven.linha l where l.sequencial_linha = "
         "p.sequencial_linha) from zorva_ven.produto p order by 1",
         "1001|Bovinos;1002|Bovinos;2001|Suínos"},
    });
    // Each subquery yields several rows: three products, three lines, two product lines when
    // grouped, and two branches of a UNION ALL.
    for (const char* sql : {
             "select (select codigo_produto from zorva_ven.produto) from dual",
             "select 1 from dual where 1 = (select sequencial_linha from zorva_ven.linha)",
             "select (select sequencial_linha from zorva_ven.produto group by sequencial_linha) from dual",
             "select (select 1 from dual union all select 2 from dual) + 1 from dual",
         })
        EXPECT_STREQ(errorOf(sql).what(), "ORA-01427: single-row subquery returns more than one row") << sql;
}

// Rows are numbered as they pass WHERE, before ORDER BY; a row whose number fails a
// condition is not counted.
TEST_F(OracleConformanceTest, RownumNumbersRowsBeforeOrdering)
{
    // ROWNUM is given as a row passes WHERE, before ORDER BY. With `rownum <= 2`, the first two
    // rows read are kept and only then sorted in descending order.
    expectResults({
        {"select rownum from dual", "1"},
        {"select rownum, codigo_produto from zorva_ven.produto order by codigo_produto desc", "3|2001;2|1002;1|1001",
         "2|2001;1|1002;3|1001", kServerOrder},
        {"select codigo_produto from zorva_ven.produto where rownum <= 2 order by codigo_produto desc", "1002;1001",
         "2001;1002", kServerOrder},
        {"select rownum, codigo_produto from zorva_ven.produto p where p.peso_liquido is not null and rownum < 3",
         "1|1001;2|2001", "1|2001;2|1001", kServerOrder},
        {"select codigo_produto from zorva_ven.produto where rownum > 1", ""},
        {"select count(*) from zorva_ven.produto where rownum = 2", "0"},
        {"select count(*) from zorva_ven.produto where rownum = 1", "1"},
        {"select count(*) from zorva_ven.produto where rownum <> 3", "2"},
        {"select count(*) from zorva_ven.produto where rownum between 1 and 2.5", "2"},
        {"select count(*) from zorva_ven.produto where rownum >= 1 and rownum <= null", "0"},
        {"select codigo_produto from (select codigo_produto from zorva_ven.produto order by codigo_produto desc) "
         "where rownum <= 2",
         "2001;1002"},  // the first rows of an ordered view
    });
    // ROWNUM also numbers the rows of an INSERT's SELECT, naming the two inserted rows ROW1 and
    // ROW2.
    session().execute("insert into zorva.zorva_session (name, c_value) select 'ROW' || rownum, descricao "
                      "from zorva_ven.linha where rownum <= 2");
    EXPECT_EQ(resultOf("select name, c_value from zorva.zorva_session order by name"), "ROW1|Bovinos;ROW2|Suínos");
    // A DELETE without FROM removes both inserted rows and reports the count, 2.
    EXPECT_EQ(session().execute("delete zorva.zorva_session"), 2);
}

// What a statement says is all it may do: text SQLite would read differently is refused
// before anything runs, and date arithmetic stays within Oracle's dates.
TEST_F(OracleConformanceTest, NothingRunsBeyondWhatTheTextSays)
{
    // The count is taken first so that it can be compared after the refused statements, showing
    // that none of them deleted or changed a row.
    const std::string items = resultOf("select count(*) from zorva_ven.item_pedido");
    // SQLite stops reading at a NUL byte: the WHERE after it would be lost.
    const std::string nul("delete from zorva_ven.item_pedido -- x\0\n where sequencial_pedido = -1", 68);
    // The NUL is refused as an invalid character (ORA-00911) before anything runs.
    EXPECT_EQ(errorOf(nul).code(), 911);
    // DELETE with ORDER BY and LIMIT, and UPDATE with FROM, are SQLite forms and end the statement
    // early for Oracle, so both are refused with ORA-00933.
    EXPECT_EQ(errorOf("delete from zorva_ven.item_pedido order by sequencial_pedido limit 1").code(), 933);
    EXPECT_EQ(errorOf("update zorva_ven.item_pedido set quantidade = 0 from dual").code(), 933);
    // An unchanged count shows that none of the three statements ran in part.
    EXPECT_EQ(resultOf("select count(*) from zorva_ven.item_pedido"), items);

    // SQLite's own catalog is no table to the statement text.
    EXPECT_EQ(errorOf("select count(*) from sqlite_master").code(), 942);
    // GLOB is no Oracle operator, so the condition lacks a relational operator (ORA-00920).
    EXPECT_EQ(errorOf("select 1 from dual where dummy glob 'X'").code(), 920);
    // Subtracting 1e300 days leaves Oracle's range of years and fails with ORA-01841, not with a
    // number overflow.
    EXPECT_STREQ(errorOf("select sysdate - 1e300 from dual").what(),
                 "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // 9999 is not a leap year, so 01/01/9999 + 366 days is 02/01/10000, past the last date Oracle
    // allows.
    expectRefusedUnlessServer("select to_date('01/01/9999', 'dd/mm/yyyy') + 366 from dual", 1841, kYear10000);
    EXPECT_EQ(errorOf("select trunc(sysdate + 1e300) from dual").code(), 1841);
    // Oracle fails with the year-range error, and the server cannot resolve TO_DATE of a DATE and
    // reports 904.
    EXPECT_EQ(errorOf("select count(*) from dual where to_date(sysdate - 1e300) < sysdate").code(),
              oracleOrServer(1841, 904, kServerTypeErrors));
}

// Ordinary mistakes get Oracle's own codes, never an internal error; what Oracle refuses is
// refused, and what it takes runs although SQLite alone would not take it.
TEST_F(OracleConformanceTest, MistakesAndLimitsAsOracleAnswersThem)
{
    // Builds `first` followed by `next` and the numbers 2 to `count`: `repeated(3, "1", ", ")` is
    // "1, 2, 3", and with an empty `first` the list starts at ", 2".
    const auto repeated = [](int count, const std::string& first, const std::string& next) {
        std::string text = first;
        for (int i = 2; i <= count; ++i)
            text += next + std::to_string(i);
        return text;
    };
    // 101 branches; branch i adds the condition 0 < i, which always holds, so each branch gives
    // one row.
    const std::string unions = repeated(101, "select 1 from dual", " union all select 1 from dual where 0 < ");
    // A statement Oracle refuses and its exact message. When `runsOnServerBecause` is set, the
    // server engine must run the statement instead.
    struct Refusal {
        std::string sql;
        const char* error;
        const char* runsOnServerBecause = nullptr;
    };
    // "1" followed by the numbers 2 to 1001 is 1001 list items, one over Oracle's 1000. `decode(1`
    // with ", 2" to ", 256" has 256 arguments, one over the limit.
    const Refusal refusals[] = {
        {"select 1 from dual order by 5", "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"select 1 a from dual union select 2 from dual order by 2",
         "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"select 1, 2 from dual union select 1 from dual",
         "ORA-01789: query block has incorrect number of result columns"},
        {"select 1 from dual where 'a' like 'a' escape 'ab'",
         "ORA-01425: escape character must be character string of length 1"},
        {"select 1 from dual where count(*) > 0", "ORA-00934: group function is not allowed here"},
        {"select count(*) from dual group by count(*)", "ORA-00934: group function is not allowed here"},
        {"select (select 1, 2 from dual) from dual", "ORA-00913: too many values"},
        {"insert into zorva.zorva_session (name) values ('a', 'b')", "ORA-00913: too many values"},
        {"insert into zorva.zorva_session (name, c_value) values ('a')", "ORA-00947: not enough values"},
        {"select sum(x) from (select 9223372036854775807 x from dual union all select 1 from dual)",
         "ORA-01426: numeric overflow", kNoOracleLimits},
        {"select '" + std::string(4001, 'a') + "' from dual", "ORA-01704: string literal too long"},
        {"select 1e400 from dual", "ORA-01426: numeric overflow"},
        {"select -1e309 from dual", "ORA-01426: numeric overflow"},
        {"select 1 from dual where 1 in (" + repeated(1001, "1", ", ") + ")",
         "ORA-01795: maximum number of expressions in a list is 1000"},
        {"select decode(1" + repeated(256, "", ", ") + ") from dual", "ORA-00939: too many arguments for function"},
        {"select codigo_produto, count(*) from zorva_ven.produto", "ORA-00937: not a single-group group function"},
        {"select dummy from dual having count(*) > 0", "ORA-00937: not a single-group group function"},
        {"select sequencial_linha, descricao, count(*) from zorva_ven.produto group by sequencial_linha",
         "ORA-00979: not a GROUP BY expression"},
        {"insert into zorva.zorva_session (nada) values ('a')", "ORA-00904: \"NADA\": invalid identifier"},
        {"select 1 from dual a join dual b using (nada)", "ORA-00904: \"NADA\": invalid identifier"},
        {"select 1 from dual where sum(1) over () = 1", "ORA-30483: window functions are not allowed here"},
        {"select 1 from dual natural join dual on 1 = 1", "ORA-00933: SQL command not properly ended"},
        {"select 1 from dual order by dummy collate nocase", "ORA-00933: SQL command not properly ended"},
        {"select * from dual as d", "ORA-00933: SQL command not properly ended"},
        {"select *, 1 from dual", "ORA-00923: FROM keyword not found where expected"},
        {"select 1, * from dual", "ORA-00936: missing expression"},
        {"select 1 from dual where 1", "ORA-00920: invalid relational operator"},
        {"select 1 from dual where dummy = 'X' and (dummy)", "ORA-00920: invalid relational operator"},
        {"delete zorva.zorva_session where 1", "ORA-00920: invalid relational operator"},
        {"select 1 a from dual where a = 1", "ORA-00904: \"A\": invalid identifier"},
        {"select rpad('a', 4000, 'b') || 'c' from dual", "ORA-01489: result of string concatenation is too long",
         kNoOracleLimits},
        {"select replace(rpad('a', 4000, 'a'), 'a', 'bb') from dual",
         "ORA-01489: result of string concatenation is too long", kNoOracleLimits},
        {"select replace(rpad('a', 4000, 'a'), 'a', rpad(b.tipo_unidade_medida, 4000, 'b')) from zorva_ven.item_pedido "
         "b",
         "ORA-01489: result of string concatenation is too long", kNoOracleLimits},
    };
    // Only the first 120 characters of a failing statement are printed, because some statements
    // here are thousands of characters long.
    for (const Refusal& refusal : refusals) {
        // Entries with a reason go through `expectRefusedUnlessServer`, so the server only has to
        // run them.
        if (refusal.runsOnServerBecause)
            expectRefusedUnlessServer(refusal.sql, refusal.error, refusal.runsOnServerBecause);
        else
            EXPECT_STREQ(errorOf(refusal.sql).what(), refusal.error) << refusal.sql.substr(0, 120);
    }

    // What Oracle accepts at its limits must run. The 101 UNION branches count 101, `greatest(1,
    // 2..200)` is 200 and `least(7, 2..200)` is 2.
    expectResults({
        {("select count(*) from (" + unions + ")").c_str(), "101"},
        {("select greatest(1" + repeated(200, "", ", ") + "), least(7" + repeated(200, "", ", ") + ") from dual")
             .c_str(),
         "200|2"},
        {("select length('" + std::string(4000, 'a') + "') from dual").c_str(), "4000"},
        {("select count(*) from dual where 1000 in (" + repeated(1000, "1", ", ") + ")").c_str(), "1"},
        {("select decode(254" + repeated(254, "", ", ") + ") from dual").c_str(), "254"},
        {"select length(rpad('a', 5000, 'b')), length(lpad('a', 5000)) from dual", "4000|4000"},
        {"select count(*) from dual having count(*) > 0", "1"},
        {"select sequencial_linha, count(*) from zorva_ven.produto p group by p.sequencial_linha order by 1",
         "1|2;2|1"},
        {"select sequencial_linha * 10 + 1, count(*) from zorva_ven.produto group by sequencial_linha * 10 + 1 "
         "order by 1",
         "11|2;21|1"},
        {"select 9.99e125 - 9.99e125 from dual", "0"},
    });
}

// A value keeps Oracle's type wherever it comes from: each source below gives column V of
// one row, and each context uses it as Oracle would, with Oracle's answer.
struct TypedSource {
    const char* kind;
    const char* with;  // a WITH clause, or ""
    // A FROM item that yields exactly one row with a column named V, aliased where the form needs
    // it.
    const char* from;
};
// One use of V: the SELECT list, an optional WHERE condition and Oracle's expected rows.
struct TypedContext {
    const char* select;
    const char* where;  // or ""
    const char* expected;
};

// Runs every typed source through every context, so each way of producing a value is checked the
// same way.
class TypedValueTest : public OracleConformanceTest {
protected:
    // The checks are the cross product: ten date sources and fourteen contexts make 140
    // statements.
    static void expectEverywhere(const std::vector<TypedSource>& sources, const std::vector<TypedContext>& contexts)
    {
        for (const TypedSource& source : sources)
            for (const TypedContext& context : contexts) {
                // For the WITH source and the context "v" this builds "with w as (...) select v
                // from w"; `with` already ends with a blank.
                std::string sql = std::string(source.with) + "select " + context.select + " from " + source.from;
                // An empty `where` adds no WHERE clause.
                if (*context.where)
                    sql += std::string(" where ") + context.where;
                // Each statement is its own one-case list with no server answer, so both engines
                // must give Oracle's result.
                expectResults({{sql.c_str(), context.expected}});
            }
    }
};

// Order 1 was issued on 01/03/2024.
const std::vector<TypedSource> kDateSources = {
    {"table column", "", "(select data_emissao v from zorva_ven.pedido where sequencial_pedido = 1) t"},
    {"view of a view", "",
     "(select * from (select p.data_emissao v from zorva_ven.pedido p "
     "where p.sequencial_pedido = 1))"},
    {"UNION branch", "",
     "(select data_emissao v from zorva_ven.pedido where sequencial_pedido = 1 "
     "union all select null from dual where 1 = 0)"},
    {"aggregate", "", "(select max(data_emissao) v from zorva_ven.pedido where sequencial_pedido = 1)"},
    {"function", "", "(select trunc(add_months(data_emissao, 0)) v from zorva_ven.pedido where sequencial_pedido = 1)"},
    {"NVL after NULL", "", "(select nvl(null, data_emissao) v from zorva_ven.pedido where sequencial_pedido = 1)"},
    {"DECODE", "", "(select decode(1, 1, data_emissao) v from zorva_ven.pedido where sequencial_pedido = 1)"},
    {"CASE", "", "(select case when 1 = 1 then data_emissao end v from zorva_ven.pedido where sequencial_pedido = 1)"},
    {"WITH", "with w as (select data_emissao v from zorva_ven.pedido where sequencial_pedido = 1) ", "w"},
    {"scalar subquery", "",
     "(select (select data_emissao from zorva_ven.pedido where sequencial_pedido = 1) v "
     "from dual)"},
};

// V is order 1's issue date, 01/03/2024. Text functions see it in the session's date format, so
// its length is 10 and "/2024" starts at position 6. Arithmetic sees it as a day number, so
// 05/03/2024 minus V is 4.
TEST_F(TypedValueTest, DatesStayDatesWhereverTheyComeFrom)
{
    // Comparing V with text reads the text as a date, so '01/03/2024' equals V; LIKE and UPPER
    // instead read V as text, so '01/03%' matches.
    expectEverywhere(
        kDateSources,
        {
            {"v", "", "01/03/2024 00:00:00"},
            {"to_char(v)", "", "01/03/2024"},  // the session's date format
            {"upper(v), lower(v), length(v)", "", "01/03/2024|01/03/2024|10"},
            {"'x' || v, concat(v, '!')", "", "x01/03/2024|01/03/2024!"},
            {"substr(v, 4), instr(v, '/2024')", "", "03/2024|6"},
            {"v + 1, v - 1, to_date('05/03/2024', 'dd/mm/yyyy') - v", "", "02/03/2024 00:00:00|29/02/2024 00:00:00|4"},
            {"max(v), to_char(max(v)), to_char(max(greatest(v, v - 1)))", "", "01/03/2024 00:00:00|01/03/2024|01/03/2024"},
            {"to_char(decode(1, 1, v)), to_char(nvl(null, v))", "", "01/03/2024|01/03/2024"},
            {"trunc(v, 'MM'), to_char(v, 'yyyy-mm')", "", "01/03/2024 00:00:00|2024-03"},
            {"nvl(to_char(null), v)", "", "01/03/2024"},  // NVL of text: the date as text
            {"count(*)", "v = '01/03/2024' and v < '02/03/2024'", "1"},
            {"count(*)", "v between '01/03/2024' and '01/03/2024'", "1"},
            {"count(*)", "v in ('01/03/2024') and v like '01/03%'", "1"},
            {"count(*)", "upper(v) like '%03/2024'", "1"},
        });
}

// A number from any source compares with text by converting the text to a number. A text from any
// source compares with a number by converting itself, and with text as text.
TEST_F(TypedValueTest, NumbersAndTextsCompareAsOracleConvertsThem)
{
    // Each source yields the number 20, including the quantity of item 2 of order 1.
    const std::vector<TypedSource> numbers = {
        {"literal", "", "(select 20 v from dual)"},
        {"arithmetic", "", "(select 4 * 5 v from dual)"},
        {"table column", "",
         "(select quantidade v from zorva_ven.item_pedido "
         "where sequencial_pedido = 1 and sequencial_item = 2)"},
        {"aggregate", "",
         "(select sum(quantidade) v from zorva_ven.item_pedido "
         "where sequencial_pedido = 1 and sequencial_item = 2)"},
        {"count", "", "(select count(*) * 20 v from dual)"},
        {"UNION branch", "", "(select null v from dual where 1 = 0 union all select 20 from dual)"},
        {"function", "", "(select nvl(null, to_number('20')) v from dual)"},
        {"WITH", "with w as (select 20 v from dual) ", "w"},
    };
    // '20.0' converts to 20 and equals V. `v + '1'` gives 21, while `v || ''` turns V into the
    // text "20".
    expectEverywhere(numbers, {
                                  {"count(*)", "v > '10' and v = '20.0' and '3' < v", "1"},
                                  {"count(*)", "v in ('7', '20') and v not in ('8')", "1"},
                                  {"count(*)", "v between '9' and '100'", "1"},
                                  {"v || '', v + '1'", "", "20|21"},
                              });
    // Each source yields the text '5'; the UNION branch with NULL keeps the column a text.
    const std::vector<TypedSource> texts = {
        {"literal", "", "(select '5' v from dual)"},
        {"function", "", "(select to_char(5) v from dual)"},
        {"UNION branch", "", "(select '5' v from dual union select null from dual where 1 = 0)"},
    };
    // `v > 10` compares 5 with 10 as numbers and is false. `v > '10'` compares two texts, and '5'
    // sorts after '1', so it holds.
    expectEverywhere(texts, {
                                {"count(*)", "v > 10", "0"},
                                {"count(*)", "v = 5 and v in (4, 5) and v between 1 and 9", "1"},
                                {"count(*)", "v > '10'", "1"},  // two texts compare as texts
                                {"v + 1", "", "6"},
                            });
    // In each case the text that must become a number is not one, so each fails with ORA-01722.
    for (const char* sql : {
             "select count(*) from (select 1 x from dual) where x < 'abc'",
             "select count(*) from (select 1 x from dual) where x in ('abc')",
             "select count(*) from (select 'abc' s from dual) where s = 1",
         })
        EXPECT_EQ(errorOf(sql).code(), 1722) << sql;
}

// With `1 = 0` no row is returned, yet each column must still be described with Oracle's type:
// NULL alone and `to_char` are Text, DECODE of a DATE is Date, and a window SUM is Number.
TEST_F(OracleConformanceTest, ResultColumnsAreDescribedWithOraclesTypes)
{
    const auto statement = session().prepare(
        "select to_number(null), nvl(quantidade, null), sum(quantidade) over (), max(p.data_emissao) over (), "
        "to_char(quantidade), null, decode(1, 1, p.data_emissao), quantidade || '' "
        "from zorva_ven.item_pedido i, zorva_ven.pedido p where p.sequencial_pedido = i.sequencial_pedido "
        "and 1 = 0");
    statement->execute();
    const std::vector<ColumnType> expected = {ColumnType::Number, ColumnType::Number, ColumnType::Number,
                                              ColumnType::Date,   ColumnType::Text,   ColumnType::Text,
                                              ColumnType::Date,   ColumnType::Text};
    // The count is asserted first so that the loop never indexes past `expected`.
    ASSERT_EQ(statement->columnCount(), static_cast<int>(expected.size()));
    for (int c = 0; c < statement->columnCount(); ++c)
        EXPECT_EQ(statement->columnType(c), expected[static_cast<std::size_t>(c)]) << statement->columnName(c);
}

// An AL32UTF8 database changes the case of every script by Unicode's simple mappings.
TEST_F(OracleConformanceTest, CaseOverAllOfUnicode)
{
    // The case is changed one character for one character: ß has no single upper-case letter and
    // stays as it is, and ǆ becomes Ǆ.
    expectResults({
        {"select upper('мясной'), lower('МЯСНОЙ'), upper('αβγ'), lower('ΑΒΓ') from dual", "МЯСНОЙ|мясной|ΑΒΓ|αβγ"},
        {"select upper('straße'), lower('STRASSE'), upper('ǆ') from dual", "STRAßE|strasse|Ǆ"},  // one for one
        {"select initcap('мясной цех'), initcap('ἀθῆναι') from dual", "Мясной Цех|Ἀθῆναι"},
        {"select count(*) from zorva_ven.linha where upper(descricao) = upper('SUÍNOS')", "1"},
    });
}

// What Oracle refuses for the types of its operands.
TEST_F(OracleConformanceTest, TypeErrorsAsOracleGivesThem)
{
    // A statement and the exact message Oracle refuses it with.
    struct Refused {
        const char* sql;
        const char* message;
    };
    // Each refusal depends on the types of the operands: two dates cannot be added, a date is no
    // factor or divisor, a DATE column cannot be compared with a number, and UNION branches must
    // have matching types.
    for (const Refused& r : std::vector<Refused>{
             {"select sysdate + sysdate from dual", "ORA-00975: date + date not allowed"},
             {"select count(*) from (select sysdate d from dual) where d + d > 0",
              "ORA-00975: date + date not allowed"},
             {"select sysdate * 2 from dual", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
             {"select 2 / (select max(data_emissao) from zorva_ven.pedido) from dual",
              "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
             {"select count(*) from zorva_ven.pedido where data_emissao = 1",
              "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
             {"select 1 from dual union select 'a' from dual",
              "ORA-01790: expression must have same datatype as corresponding expression"},
             {"select * from (select sysdate d from dual union all select 1 from dual)",
              "ORA-01790: expression must have same datatype as corresponding expression"},
         })
        EXPECT_STREQ(errorOf(r.sql).what(), r.message) << r.sql;
    // NULL fits a column of any type in a UNION and sorts after 1. A date minus a date is a number
    // and a number plus a date is a date, so both comparisons hold.
    expectResults({
        {"select 1 from dual union select null from dual order by 1", "1;NULL"},  // NULL fits every type
        {"select count(*) from dual where sysdate - sysdate = 0 and 1 + sysdate > sysdate", "1"},
    });
}

TEST_F(OracleConformanceTest, BlocksAndDeleteWithoutFrom)
{
    // An anonymous block calls a package procedure with a bind; :empresa is bound as EMPRESA, so
    // bind names match in any case.
    const auto setCompany = session().prepare("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;");
    setCompany->bind("EMPRESA", Value::real(2));
    setCompany->execute();
    // The value set by the block is read back in the same session through the package's function.
    EXPECT_EQ(resultOf("select ZORVA.PKG_ZORVA.Get_Empresa EMPRESA from dual"), "2");

    // Three rows are inserted, and only the first two have names starting with *BDE*.
    session().execute("insert into zorva.zorva_session values ('*BDE*A', 'x', 1)");
    session().execute("insert into zorva.zorva_session values ('*BDE*B', 'y', 2)");
    session().execute("insert into zorva.zorva_session values ('OTHER', 'z', 3)");
    // In LIKE only % is a wildcard, so '*BDE*%' matches the two names that begin with *BDE*, and
    // DELETE without FROM reports 2.
    EXPECT_EQ(session().execute("delete zorva.zorva_session where name like '*BDE*%'"), 2);
    // The block deletes the one row left, OTHER, and its NULL statement does nothing, so execute
    // reports 1.
    EXPECT_EQ(session().execute("BEGIN DELETE zorva.zorva_session; NULL; END;"), 1);
}

}  // namespace
}  // namespace zorva::erpdb::testing
