// The rewrites of the Oracle SQL translator, checked on the SQLite text they produce.
// What the statements then compute is checked in OracleConformanceTest.cpp.
#include "TranslatorTestCatalog.h"

#include "sql/OracleTranslator.h"
#include "sql/SqlPrinter.h"

#include "erpdb/OracleError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorva::erpdb::sql {
namespace {

using testing::isTestRoutine;
using testing::Rewrite;
using testing::testColumnKind;

// Gives the SQLite text that testing::translatedWith makes of one Oracle text with this file's
// translate. An OracleError from the translation is not caught here, and rejectionCode and
// expectRejections rely on that.
std::string translated(const std::string& oracleSql)
{
    return testing::translatedWith(translate, oracleSql);
}

// Hands each Oracle text and its expected SQLite text to the shared checker with this file's
// translate, so each test only lists the pairs.
void expectRewrites(const std::vector<Rewrite>& cases)
{
    testing::expectRewrites(translate, cases);
}

// The dividend is the chain of * and / to the left of the slash, the divisor one operand
// to its right, as Oracle associates them.
TEST(OracleTranslatorTest, DivisionTakesItsWholeDividend)
{
    // Each slash becomes an ORA_DIV call. Trace a / b / c: the first slash gives ORA_DIV(A, B),
    // and that whole call is the dividend of the second, giving ORA_DIV(ORA_DIV(A, B), C). In a /
    // b * c the product stays outside the call, since the * after the divisor begins a new
    // operand. Brackets around an operand are dropped, because the call's comma already separates
    // the two operands.
    expectRewrites({
        {"select a / b x from t", "SELECT ORA_DIV(A, B) AS \"X\" FROM T"},
        {"select x * a / b y from t", "SELECT ORA_DIV(X * A, B) AS \"Y\" FROM T"},  // (x * a) / b
        {"select a / b * c x from t", "SELECT ORA_DIV(A, B) * C AS \"X\" FROM T"},  // (a / b) * c
        {"select a / b / c x from t", "SELECT ORA_DIV(ORA_DIV(A, B), C) AS \"X\" FROM T"},
        {"select a - b / c + d x from t", "SELECT A - ORA_DIV(B, C) + D AS \"X\" FROM T"},  // + and - bind looser
        {"select -a / -b x from t", "SELECT ORA_DIV(- A, - B) AS \"X\" FROM T"},            // signs bind tighter
        {"select a || b / c x from t", "SELECT ORA_CONCAT(A, ORA_DIV(B, C)) AS \"X\" FROM T"},
        {"select (a + b) / (c + d) x from t", "SELECT ORA_DIV(A + B, C + D) AS \"X\" FROM T"},
        {"select (a / b) / c x from t", "SELECT ORA_DIV(ORA_DIV(A, B), C) AS \"X\" FROM T"},
        {"select a / nvl(b, 0) x from t", "SELECT ORA_DIV(A, COALESCE(B, 0)) AS \"X\" FROM T"},
        {"select sum(a) over (partition by c) / sum(b) over (partition by c) x from t",
         "SELECT ORA_DIV(SUM(A) OVER (PARTITION BY C), SUM(B) OVER (PARTITION BY C)) AS \"X\" FROM T"},
        {"select case when b > 0 then a end / case when b > 0 then b end x from t",
         "SELECT ORA_DIV(CASE WHEN B > 0 THEN A END, CASE WHEN B > 0 THEN B END) AS \"X\" FROM T"},
        {"select case when a / b > 1 then c / e end x from t",
         "SELECT CASE WHEN ORA_DIV(A, B) > 1 THEN ORA_DIV(C, E) END AS \"X\" FROM T"},
        {"select nvl(a / b, 0) x from t", "SELECT COALESCE(ORA_DIV(A, B), 0) AS \"X\" FROM T"},
        {"select :p / 2 x from t where a = -b / :q",
         "SELECT ORA_DIV(:P, 2) AS \"X\" FROM T WHERE A = ORA_DIV(- B, :Q)"},
        // A dividend the scanner cannot tell (a column named like a keyword): the divisor
        // is still checked for zero.
        {"select a from t where first / 2 > 1", "SELECT A AS \"A\" FROM T WHERE FIRST / ORA_NZ(2) > 1"},
        {"select (select max(a) from t) / 2 x from dual",
         "SELECT ORA_DIV((SELECT MAX(A) AS \"MAX(A)\" FROM T), 2) AS \"X\" FROM DUAL"},
        // Comments stay where they were written, around the operands.
        {"select /* per kg */ a /* over */ / b x from t",
         "SELECT /* per kg */ ORA_DIV(A, /* over */ B) AS \"X\" FROM T"},
    });
}

// Each || becomes ORA_CONCAT, and a run of || at one level is one call with every operand as an
// argument, so a || b || c gives three arguments rather than nested calls.
TEST(OracleTranslatorTest, ConcatenationRanksWithPlusAndMinus)
{
    // In a || b + c the + closes the chain, because both operators share a rank and group left to
    // right. A TO_CHAR inside a chain is rewritten to ORA_TO_CHAR like any other.
    expectRewrites({
        {"select a || b x from t", "SELECT ORA_CONCAT(A, B) AS \"X\" FROM T"},
        {"select a || b || c x from t", "SELECT ORA_CONCAT(A, B, C) AS \"X\" FROM T"},
        // Left to right at one level: (a + b) || c, and (a || b) + c.
        {"select a + b || c x from t", "SELECT ORA_CONCAT(A + B, C) AS \"X\" FROM T"},
        {"select a || b + c x from t", "SELECT ORA_CONCAT(A, B) + C AS \"X\" FROM T"},
        // * binds tighter.
        {"select a || b * c x from t", "SELECT ORA_CONCAT(A, B * C) AS \"X\" FROM T"},
        {"select x from t where a || 'x' = b || 'y'",
         "SELECT X AS \"X\" FROM T WHERE ORA_CONCAT(A, 'x') = ORA_CONCAT(B, 'y')"},
        {"select to_char(n,'09')||' - '|| s s from t",
         "SELECT ORA_CONCAT(ORA_TO_CHAR(N, '09'), ' - ', S) AS \"S\" FROM T"},
        {"select case when a = 1 then b || c end x from t",
         "SELECT CASE WHEN A = 1 THEN ORA_CONCAT(B, C) END AS \"X\" FROM T"},
        // A date operand is written in the default date format.
        {"select 'em ' || sysdate x from dual",
         "SELECT ORA_CONCAT('em ', ORA_TO_CHAR(ORA_SYSDATE(), 'DD/MM/YYYY')) AS \"X\" FROM DUAL"},
    });
}

// The text side of a comparison converts to the other side's number or date; a column's
// kind comes from the table of its own query block, or of the UPDATE or DELETE.
TEST(OracleTranslatorTest, TextComparedWithNumbersOrDatesConverts)
{
    // As these expectations show, the test catalog makes S text, N a number and D a date. So s = 5
    // converts S, while s = :p converts nothing: a bind parameter converts only against a number
    // or a date. In select n from (select s n from t), the outer N is the view's text column, so
    // '1' stays text.
    expectRewrites({
        {"select 1 x from dual where 1 = '1'", "SELECT 1 AS \"X\" FROM DUAL WHERE 1 = ORA_NUMBER_OF('1')"},
        {"select n from t where n <> :p and 'a' || n = 'a1'",
         "SELECT N AS \"N\" FROM T WHERE N <> ORA_NUMBER_OF(:P) AND ORA_CONCAT('a', N) = 'a1'"},
        {"select n from t where s = 5", "SELECT N AS \"N\" FROM T WHERE ORA_NUMBER_OF(S) = 5"},
        {"select n from t where s = :p and s = upper(n)", "SELECT N AS \"N\" FROM T WHERE S = :P AND S = ORA_UPPER(N)"},
        {"select n from z.t a where a.d between '01/03/2024' and :fim",
         "SELECT N AS \"N\" FROM Z.T A WHERE A.D BETWEEN ORA_TO_DATE('01/03/2024') AND ORA_TO_DATE(:FIM)"},
        {"select n from t where trunc(d) + 1 not in ('05/03/2024', d)",
         "SELECT N AS \"N\" FROM T WHERE ORA_TRUNC_DATE(D) + 1 NOT IN (ORA_TO_DATE('05/03/2024'), D)"},
        {"select n from t where d - d > '1'", "SELECT N AS \"N\" FROM T WHERE D - D > ORA_NUMBER_OF('1')"},
        {"select n + s x from t", "SELECT N + ORA_NUMBER_OF(S) AS \"X\" FROM T"},
        {"select '2' * -n x from t", "SELECT ORA_NUMBER_OF('2') * - N AS \"X\" FROM T"},
        // A correlated name belongs to the outer block; an inline view's columns have the
        // types of its select list, and dates stay dates through it.
        {"select 1 x from t a where exists (select 1 from dual where a.n = '1')",
         "SELECT 1 AS \"X\" FROM T A WHERE EXISTS (SELECT 1 AS \"1\" FROM DUAL WHERE A.N = ORA_NUMBER_OF('1'))"},
        {"select n from (select s n from t) where n = '1'",
         "SELECT N AS \"N\" FROM (SELECT S AS \"N\" FROM T) WHERE N = '1'"},
        {"select x from (select n x from t union select 2 from dual) where x = '1'",
         "SELECT X AS \"X\" FROM (SELECT N AS \"X\" FROM T UNION SELECT 2 AS \"2\" FROM DUAL) WHERE X = "
         "ORA_NUMBER_OF('1')"},
        {"select upper(e) u from (select max(d) e from t)",
         "SELECT ORA_UPPER(ORA_TO_CHAR(E, 'DD/MM/YYYY')) AS \"U\" FROM (SELECT MAX(D) AS \"E\" FROM T)"},
        // An assigned column keeps its place; the value converts to it.
        {"update t set s = 5, n = '2' where n = :p",
         "UPDATE T SET S = 5, N = ORA_NUMBER_OF('2') WHERE N = ORA_NUMBER_OF(:P)"},
        {"delete from t where d < '01/01/2024'", "DELETE FROM T WHERE D < ORA_TO_DATE('01/01/2024')"},
        {"insert into z.t (s, n, d, x) values (1, '2', :d, '3')",
         "INSERT INTO Z.T(S, N, D, X) VALUES (1, ORA_NUMBER_OF('2'), ORA_TO_DATE(:D), '3')"},
    });
}

// A subquery standing for a value passes its rows through ORA_SINGLE_ROW, which fails on
// a second row; where one row is certain, or a set is meant, it stays as written.
TEST(OracleTranslatorTest, ScalarSubqueriesCheckTheirRows)
{
    // The subquery is moved into a FROM source, and ORA_SINGLE_ROW is applied to its one column by
    // that column's name, so the inner alias Y is what the outer select reads. COUNT(*) without
    // GROUP BY always yields one row and is left alone. IN, EXISTS, ANY and FROM sources read
    // sets, so they are not wrapped either.
    expectRewrites({
        {"select (select s from t) x from dual",
         "SELECT (SELECT ORA_SINGLE_ROW(\"S\") FROM (SELECT S AS \"S\" FROM T)) AS \"X\" FROM DUAL"},
        // NVL of a text is a text, converted to the number it is compared with.
        {"select 1 x from dual where nvl((select s y from t), 0) = 1",
         "SELECT 1 AS \"X\" FROM DUAL WHERE ORA_NUMBER_OF(COALESCE((SELECT ORA_SINGLE_ROW(\"Y\") FROM (SELECT S AS "
         "\"Y\" FROM T)), 0)) = 1"},
        {"select (select count(*) from t) x from dual",
         "SELECT (SELECT COUNT(*) AS \"COUNT(*)\" FROM T) AS \"X\" FROM DUAL"},
        {"select n from t where n in (select n from t) and exists (select 1 from t) and n > any (select n from t)",
         "SELECT N AS \"N\" FROM T WHERE N IN (SELECT N AS \"N\" FROM T) AND EXISTS (SELECT 1 AS \"1\" FROM T) AND N > "
         "ANY (SELECT N AS \"N\" FROM T)"},
        {"select * from (select n from t), (select s from t) union (select n, s from t)",
         "SELECT * FROM (SELECT N AS \"N\" FROM T), (SELECT S AS \"S\" FROM T) UNION SELECT * FROM (SELECT N AS \"N\", "
         "S AS \"S\" FROM T)"},
    });
}

// ROWNUM numbers the rows that pass WHERE before ORDER BY sorts them: in the select list
// ROW_NUMBER() OVER (), in WHERE a limit on the block's only source.
TEST(OracleTranslatorTest, RownumNumbersRowsBeforeOrdering)
{
    // The ROWNUM conditions leave WHERE and become LIMIT ORA_ROWNUM_LIMIT(...) OFFSET 0 on an
    // inner SELECT * over the block's one source, which keeps the other conditions and the alias,
    // so rows are cut before the outer ORDER BY. Each bound is passed as an operator and a value,
    // with ROWNUM read on the left: :n > rownum gives '<', :N, and BETWEEN 1 AND 5 gives '>=', 1,
    // '<=', 5. The != becomes '<>'.
    expectRewrites({
        {"select rownum, a from t order by a desc",
         "SELECT ROW_NUMBER() OVER () AS \"ROWNUM\", A AS \"A\" FROM T ORDER BY A DESC NULLS FIRST"},
        {"select a from t x where x.b = 1 and rownum <= 3 order by a",
         "SELECT A AS \"A\" FROM (SELECT * FROM T X WHERE X.B = 1 LIMIT ORA_ROWNUM_LIMIT('<=', 3) OFFSET 0) \"X\" "
         "ORDER BY A NULLS LAST"},
        {"select * from (select a from t order by a) where :n > rownum and (rownum between 1 and 5)",
         "SELECT * FROM (SELECT * FROM (SELECT A AS \"A\" FROM T ORDER BY A NULLS LAST) LIMIT ORA_ROWNUM_LIMIT('<', "
         ":N, "
         "'>=', 1, '<=', 5) OFFSET 0)"},
        {"insert into u (a, b) select rownum, a from t where rownum != 4",
         "INSERT INTO U(A, B) SELECT ROW_NUMBER() OVER () AS \"ROWNUM\", A AS \"A\" FROM (SELECT * FROM T LIMIT "
         "ORA_ROWNUM_LIMIT('<>', 4) OFFSET 0) \"T\""},
        {"select a from t where a in (select b from u where rownum = 1)",
         "SELECT A AS \"A\" FROM T WHERE A IN (SELECT B AS \"B\" FROM (SELECT * FROM U LIMIT ORA_ROWNUM_LIMIT('=', 1) "
         "OFFSET 0) \"U\")"},
    });
}

// A select item without an alias is named as Oracle names it. A qualified column takes its last
// part. An expression takes its text in upper case with the spaces between tokens removed, so
// nvl(a, 0) is named NVL(A,0). Even the literal in 'a b' || x is upper-cased in the name, while
// its value is not. Quoted names keep their marked letters in the alias.
TEST(OracleTranslatorTest, ColumnsGetOraclesNames)
{
    expectRewrites({
        {"select nvl(a, 0) from t", "SELECT COALESCE(A, 0) AS \"NVL(A,0)\" FROM T"},
        {"select t.codigo, codigo c2, \"Data\", x \"Mixed Case\" from t",
         "SELECT T.CODIGO AS \"CODIGO\", CODIGO AS \"C2\", \"D\x1F"
         "a\x1Ft\x1F"
         "a\" AS \"D\x1F"
         "a\x1Ft\x1F"
         "a\", X AS \"M\x1Fi\x1Fx\x1F"
         "e\x1F"
         "d C\x1F"
         "a\x1Fs\x1F"
         "e\" FROM T"},
        {"select 'a b' || x from t", "SELECT ORA_CONCAT('a b', X) AS \"'A B'||X\" FROM T"},
        {"select sysdate, user, x.user from t x",
         "SELECT ORA_SYSDATE() AS \"SYSDATE\", ORA_USER() AS \"USER\", X.USER AS \"USER\" FROM T X"},
        {"select t.*, 1 from t", "SELECT T.*, 1 AS \"1\" FROM T"},
        {"select a as b from t", "SELECT A AS \"B\" FROM T"},
    });
}

// Dotted routine names join their parts with two underscores and gain an empty argument list when
// called bare. A schema-qualified session table is read from SQLite's TEMP schema. DECODE compares
// with IS, so a NULL search value matches a NULL operand, and an expression operand is bracketed
// before IS. GREATEST maps to the many-argument MAX, and a one-argument LEAST to its bracketed
// argument. TRUNC becomes ORA_TRUNC_DATE or ORA_TRUNC by the operand's kind. An empty literal
// becomes NULL.
TEST(OracleTranslatorTest, NamesFunctionsAndPseudoColumns)
{
    expectRewrites({
        {"select ZORVA.PKG_ZORVA.Get_Empresa EMPRESA from dual",
         "SELECT ZORVA__PKG_ZORVA__GET_EMPRESA() AS \"EMPRESA\" FROM DUAL"},
        {"select x from t where zorva.permissao_empresa(t.c) = 1 and d = ZORVA.PKG_ZORVA.GET_EMPRESA",
         "SELECT X AS \"X\" FROM T WHERE ZORVA__PERMISSAO_EMPRESA(T.C) = 1 AND D = ZORVA__PKG_ZORVA__GET_EMPRESA()"},
        {"select * from zorva.zorva_session s", "SELECT * FROM TEMP.ZORVA_SESSION S"},
        {"select decode(a, 1, 'x', null, 'n', 'y') d from t",
         "SELECT CASE WHEN A IS 1 THEN 'x' WHEN A IS NULL THEN 'n' ELSE 'y' END AS \"D\" FROM T"},
        {"select decode(a + 1, b, c) d from t", "SELECT CASE WHEN (A + 1) IS B THEN C END AS \"D\" FROM T"},
        {"select nvl2(a, b, c) d from t", "SELECT CASE WHEN A IS NOT NULL THEN B ELSE C END AS \"D\" FROM T"},
        {"select greatest(a, b) g, least(a) l from t", "SELECT MAX(A, B) AS \"G\", (A) AS \"L\" FROM T"},
        {"select trunc(sysdate) d, trunc(n) n, trunc(n, 2) m, trunc(d, 'MM') f from t",
         "SELECT ORA_TRUNC_DATE(ORA_SYSDATE()) AS \"D\", ORA_TRUNC(N) AS \"N\", ORA_TRUNC(N, 2) AS \"M\", "
         "ORA_TRUNC_DATE(D, 'MM') AS \"F\" FROM T"},
        {"select '' e from dual where '' is null", "SELECT NULL AS \"E\" FROM DUAL WHERE NULL IS NULL"},
        {"select date '2024-02-29' d from dual", "SELECT ORA_TO_DATE(45351) AS \"D\" FROM DUAL"},
        {"select unique a from t minus select b from u",
         "SELECT DISTINCT A AS \"A\" FROM T EXCEPT SELECT B AS \"B\" FROM U"},
        {"select a from t where b != 1 and c ^= 2", "SELECT A AS \"A\" FROM T WHERE B != 1 AND C <> 2"},
        {"(select 1 a from dual) union (select 2 from dual)",
         "SELECT * FROM (SELECT 1 AS \"A\" FROM DUAL) UNION SELECT * FROM (SELECT 2 AS \"2\" FROM DUAL)"},
    });
}

// Operators, binds and keywords inside string literals, comments and quoted names are not
// rewritten. A q'[...]' literal becomes an ordinary literal with its quote doubled. A generated
// alias is put before a comment that follows the item, so a -- comment running to the end of the
// line cannot cover it.
TEST(OracleTranslatorTest, LiteralsCommentsAndQuotedNamesAreNeverCode)
{
    expectRewrites({
        {"select 'a || b / c (+) :p sysdate' s from dual", "SELECT 'a || b / c (+) :p sysdate' AS \"S\" FROM DUAL"},
        {"select 'it''s' s, q'[it's]' t from dual", "SELECT 'it''s' AS \"S\", 'it''s' AS \"T\" FROM DUAL"},
        // Lower-case letters of a quoted name are marked, so SQLite cannot take them for upper case.
        {"select \"sysdate\" from t", "SELECT \"\x1Fs\x1Fy\x1Fs\x1F"
                                      "d\x1F"
                                      "a\x1Ft\x1F"
                                      "e\" AS \"\x1Fs\x1Fy\x1Fs\x1F"
                                      "d\x1F"
                                      "a\x1Ft\x1F"
                                      "e\" FROM T"},
        {"select \"Ab\x1F\" x from \"T\"", "SELECT \"A\x1F"
                                           "b\x1F\x1F\" AS \"X\" FROM \"T\""},
        {"select a /* x || y (+) */ from t -- : nothing\n", "SELECT A AS \"A\" /* x || y (+) */ FROM T -- : nothing\n"},
        {"select a -- user / 0\n, b from t", "SELECT A AS \"A\" -- user / 0\n, B AS \"B\" FROM T"},
    });
}

// Marking must lose nothing. Reading the name back has to restore a plain lower-case name, a name
// holding the mark byte, a name made only of mark bytes and a name with non-ASCII letters.
TEST(OracleTranslatorTest, MarkedNamesReadBackAsWritten)
{
    // substr(13) skips the 13 bytes of SELECT 1 AS and the opening quote, leaving the marked alias
    // and the text after it. oracleName must give back the name and leave that tail unchanged.
    for (const char* name : {"dummy", "Ab\x1F", "\x1F\x1F", "ÉçX"})
        EXPECT_EQ(oracleName(translated(std::string("select 1 \"") + name + "\" from t").substr(13)),
                  std::string(name) + "\" FROM T")
            << name;
}

// Each table written with (+) becomes the right side of a LEFT JOIN. Its ON holds the conditions
// carrying (+) for it, with the markers removed, while conditions naming it without (+) stay in
// WHERE. Tables are reordered so each outer-joined one follows the tables it joins to, so b, a
// becomes A LEFT JOIN B. A bare * is then expanded per table to keep the written column order.
TEST(OracleTranslatorTest, OuterJoinsBecomeLeftJoins)
{
    expectRewrites({
        {"select a.x from a, b where a.k = b.k(+)", "SELECT A.X AS \"X\" FROM A LEFT JOIN B ON A.K = B.K"},
        // Conditions naming the outer table without (+) filter after the join.
        {"select a.x from a, b where b.k(+) = a.k and b.f(+) = 1 and nvl(b.g, 0) = 0",
         "SELECT A.X AS \"X\" FROM A LEFT JOIN B ON B.K = A.K AND B.F = 1 WHERE COALESCE(B.G, 0) = 0"},
        // The outer-joined table comes after the inner ones; * keeps Oracle's column order.
        {"select * from b, a where a.k = b.k(+)", "SELECT \"B\".*, \"A\".* FROM A LEFT JOIN B ON A.K = B.K"},
        // A chain: c joins to b, which joins to a.
        {"select 1 from c, b, a where b.k(+) = a.k and c.k(+) = b.k",
         "SELECT 1 AS \"1\" FROM A LEFT JOIN B ON B.K = A.K LEFT JOIN C ON C.K = B.K"},
        // An outer-joined inline view, with its own outer join inside.
        {"select y.p, eq.q from t y, (select v.p, c.q from v, c where v.k = c.k(+)) eq "
         "where y.p = eq.p(+) and y.z between 1 and 2",
         "SELECT Y.P AS \"P\", EQ.Q AS \"Q\" FROM T Y LEFT JOIN (SELECT V.P AS \"P\", C.Q AS \"Q\" FROM V LEFT JOIN C "
         "ON V.K = C.K) EQ ON Y.P = EQ.P WHERE Y.Z BETWEEN 1 AND 2"},
        // Parenthesised AND chains are conditions too.
        {"select 1 from a, b where (a.k = b.k(+) and a.z = 1)",
         "SELECT 1 AS \"1\" FROM A LEFT JOIN B ON A.K = B.K WHERE A.Z = 1"},
        // Nested query blocks are joined each on their own.
        {"select 1 from a where exists (select 1 from b, c where b.k = c.k(+) and b.a = a.k)",
         "SELECT 1 AS \"1\" FROM A WHERE EXISTS (SELECT 1 AS \"1\" FROM B LEFT JOIN C ON B.K = C.K WHERE B.A = A.K)"},
    });
}

// Oracle sorts NULL as the largest value, so an ascending key gets NULLS LAST and a descending one
// NULLS FIRST, unless the text names the placement. The ORDER BY of a window gets the same
// treatment.
TEST(OracleTranslatorTest, OrderByPlacesNullsAsOracle)
{
    expectRewrites({
        {"select a from t order by a, b desc, c asc, d desc nulls last",
         "SELECT A AS \"A\" FROM T ORDER BY A NULLS LAST, B DESC NULLS FIRST, C ASC NULLS LAST, D DESC NULLS LAST"},
        {"select sum(a) over (partition by b order by c desc) s from t",
         "SELECT SUM(A) OVER (PARTITION BY B ORDER BY C DESC NULLS FIRST) AS \"S\" FROM T"},
        {"select row_number() over (order by c rows between unbounded preceding and current row) r from t",
         "SELECT ROW_NUMBER() OVER (ORDER BY C NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS \"R\" "
         "FROM T"},
    });
}

// DELETE gains FROM, and a table alias gains AS. A block that only calls a routine becomes a
// SELECT of its function, with an empty argument list when none is written. A block of plain
// statements keeps them in order, separated by semicolons, and drops the NULL statement and the
// label after END. The empty literal in c = '' becomes NULL, so that condition matches no row.
TEST(OracleTranslatorTest, DmlAndBlocks)
{
    expectRewrites({
        {"delete zorva.zorva_session where name like '*BDE*%'",
         "DELETE FROM TEMP.ZORVA_SESSION WHERE NAME LIKE '*BDE*%'"},
        {"delete from t x where x.a = 1", "DELETE FROM T AS X WHERE X.A = 1"},
        {"update t x set a = b / 2 where c = ''", "UPDATE T AS X SET A = ORA_DIV(B, 2) WHERE C = NULL"},
        {"insert into t (a, b) values (1, 'x' || sysdate)",
         "INSERT INTO T(A, B) VALUES (1, ORA_CONCAT('x', ORA_TO_CHAR(ORA_SYSDATE(), 'DD/MM/YYYY')))"},
        {"BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;", "SELECT ZORVA__PKG_ZORVA__SET_EMPRESA(:EMPRESA)"},
        {"BEGIN ZORVA.SET_NLS_PARAMETERS; END;", "SELECT ZORVA__SET_NLS_PARAMETERS()"},
        {"BEGIN  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         "SELECT ZORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"},
        {"begin null; delete t; update u set a = 1; end blk;", "DELETE FROM T ; UPDATE U SET A = 1"},
    });
}

// A translation reports its kind, its bind parameters and, for a query, the kind of each result
// column.
TEST(OracleTranslatorTest, StatementKindsParametersAndDateColumns)
{
    const Translation query =
        translate("select :b + :A + :b x, sysdate d, trunc(sysdate) + 1 e, sysdate - sysdate f, y.* "
                  "from (select sysdate s, 1 n from dual) y where ':c' = :a",
                  isTestRoutine);
    EXPECT_EQ(query.kind, Translation::Kind::Query);
    // Parameters are listed once each, upper-cased, in order of first use: :b, :A, :b and :a give
    // B and A. The ':c' inside a literal is no parameter.
    EXPECT_EQ(query.parameters, (std::vector<std::string>{"B", "A"}));
    // A date minus a date is a number of days; the inline view's SYSDATE stays a date.
    using enum ColumnKind;
    // The six kinds follow the list. X is a number, and D and E are dates, since a date plus a
    // number is a date. F is a number. Then Y.* expands to the view's S, a date, and N, a number.
    EXPECT_EQ(query.columnKinds, (std::vector<ColumnKind>{Number, Date, Date, Number, Date, Number}));
    // A star over a stored table: its columns are known from their declared types.
    EXPECT_TRUE(translate("select sysdate, t.* from t", isTestRoutine).columnKinds.empty());

    EXPECT_EQ(translate("delete t", isTestRoutine).kind, Translation::Kind::Dml);
    // A block's parameters are collected the same way as a query's, here E from :e.
    const Translation block = translate("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:e); END;", isTestRoutine);
    EXPECT_EQ(block.kind, Translation::Kind::Block);
    EXPECT_EQ(block.parameters, std::vector<std::string>{"E"});

    // SET ROLE yields no SQLite statements. Instead it carries the role name, upper-cased like an
    // unquoted name, and the password exactly as written.
    const Translation role = translate("SET ROLE zorva_user IDENTIFIED BY Secret9X", isTestRoutine);
    EXPECT_EQ(role.kind, Translation::Kind::SetRole);
    EXPECT_EQ(role.role, "ZORVA_USER");
    EXPECT_EQ(role.rolePassword, "Secret9X") << "passwords are case-sensitive";
    EXPECT_TRUE(role.statements.empty());
    // A double-quoted password is returned without its quotes, with its space kept.
    EXPECT_EQ(translate("set role r identified by \"p w\"", isTestRoutine).rolePassword, "p w");
}

// One text the translator must refuse, with the error number error.code() must return for it.
struct Rejection {
    const char* oracle;
    int code;
    const char* text;  // part of the message; nullptr: any
};

// The code of the error a text is refused with; 0 when it is translated.
int rejectionCode(const std::string& oracleSql)
{
    // Only OracleError is caught here. Any other exception leaves this helper and fails the
    // calling test.
    try {
        translated(oracleSql);
        return 0;
    } catch (const OracleError& error) {
        return error.code();
    }
}

void expectRejections(const std::vector<Rejection>& cases)
{
    // Each case is checked on its own. A translation that succeeds is reported with its SQLite
    // text and the loop goes on, so one run lists every case that differs.
    for (const Rejection& c : cases) {
        try {
            const std::string sqlite = translated(c.oracle);
            ADD_FAILURE() << c.oracle << "\n  was translated: " << sqlite;
        } catch (const OracleError& error) {
            EXPECT_EQ(error.code(), c.code) << c.oracle << "\n  " << error.what();
            // The message is searched for the fragment only when one is given; the code is always
            // compared.
            if (c.text) {
                EXPECT_NE(std::string(error.what()).find(c.text), std::string::npos)
                    << c.oracle << "\n  " << error.what();
            }
        }
    }
}

TEST(OracleTranslatorTest, RejectsWhatItCannotRunFaithfully)
{
    // 3001, unimplemented feature, marks constructs that parse but have no rewrite here, such as
    // CONNECT BY, PIVOT, MERGE, and ROWNUM where it cannot become a limit on one source. The date
    // literal fails because 2023 is no leap year, while 2024-02-29 translates above.
    const std::vector<Rejection> cases = {
        {"", 900, "invalid SQL statement"},
        {"  -- only a comment", 900, nullptr},
        {"explode t", 900, nullptr},
        {"select (1 from dual", 907, "missing right parenthesis"},
        {"select 1) from dual", 933, nullptr},
        {"select 'abc from dual", 1756, "quoted string not properly terminated"},
        {"select \"abc from dual", 1740, nullptr},
        {"select case when 1 = 1 then 2 from dual", 905, nullptr},
        {"select 1 from dual;", 911, nullptr},
        {"select a ? b from t", 911, nullptr},
        {"select a::int from t", 911, nullptr},
        {"select zorva.nao_existe(1) from dual", 904, "\"ZORVA\".\"NAO_EXISTE\": invalid identifier"},
        {"select frobnicate(1) from dual", 904, "\"FROBNICATE\": invalid identifier"},
        {"select nvl(1) from dual", 909, nullptr},
        {"select listagg(a, ',') from t", 3001, "unimplemented feature: function LISTAGG"},
        {"select a from t connect by prior a = b", 3001, "CONNECT BY"},
        {"select a from t order by rownum", 3001, "ROWNUM in ORDER BY"},
        {"select a from t where rownum < 3 or a = 1", 3001, "ROWNUM in this condition"},
        {"select a from t where rownum < a", 3001, "ROWNUM compared with a column"},
        {"select a from t, u where rownum < 3", 3001, "ROWNUM condition over a join"},
        {"select a from t join u on t.a = u.a where rownum = 1", 3001, "ROWNUM condition over a join"},
        {"update t set a = rownum", 3001, "ROWNUM in UPDATE"},
        {"delete from t where rownum = 1", 3001, "ROWNUM in DELETE"},
        {"select s.nextval from dual", 3001, "NEXTVAL"},
        {"select a from t for update", 3001, "FOR UPDATE"},
        {"select current_date from dual", 3001, "CURRENT_DATE"},
        {"select * from t pivot (sum(a) for b in (1))", 3001, "PIVOT"},
        {"merge into t using u on (t.a = u.a) when matched then update set t.b = u.b", 3001, "MERGE"},
        {"select a from t@remote", 3001, "database links"},
        {"select 1 from a, b where a.k = k(+)", 3001, "unqualified column K"},
        {"select 1 from a, b where a.k = b.k(+) or a.z = 1", 1719, nullptr},
        {"select 1 from a, b, c where a.k = b.k(+) + c.k(+)", 1468, nullptr},
        {"select 1 from a, b where a.k(+) = b.k and b.j(+) = a.j", 1416, nullptr},
        {"select 1 from a join b on a.k = b.k, c where c.k(+) = a.k", 25156, nullptr},
        {"select b.k(+) from a, b", 30563, nullptr},
        {"select 1 from a where z.k(+) = a.k", 904, "\"Z\": invalid identifier"},
        {"BEGIN ZORVA.NAO_EXISTE(1); END;", 6550, "PLS-00201: identifier 'ZORVA.NAO_EXISTE' must be declared"},
        {"BEGIN ZORVA.SET_NLS_PARAMETERS; END", 6550, "end-of-file"},
        {"BEGIN END;", 6550, nullptr},
        {"BEGIN x := 1; END;", 3001, "PL/SQL assignment"},
        {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", 3001, "PL/SQL statement IF"},
        {"SET ROLE ZORVA_USER IDENTIFIED BY", 988, nullptr},
        {"SET ROLE ZORVA_USER IDENTIFIED BY se'cret", 988, nullptr},
        {"select date '2023-02-29' from dual", 1847, nullptr},
    };
    expectRejections(cases);
}

// Each of these once crashed the translator or was refused although valid.
TEST(OracleTranslatorTest, SubqueriesBesideSetOperatorsBelongToTheirBlock)
{
    // Subqueries in the FROM or WHERE of the first member belong to that member, and the set
    // operator joins the members at the top level. A member written in brackets becomes SELECT *
    // FROM that query, on either side of the operator.
    expectRewrites({
        {"select * from (select 1 a from dual) union all select 2 from dual",
         "SELECT * FROM (SELECT 1 AS \"A\" FROM DUAL) UNION ALL SELECT 2 AS \"2\" FROM DUAL"},
        {"select a from (select 1 a from dual) union select 2 from dual",
         "SELECT A AS \"A\" FROM (SELECT 1 AS \"A\" FROM DUAL) UNION SELECT 2 AS \"2\" FROM DUAL"},
        {"select 1 from dual where 1 in (select 1 from dual) union select 2 from dual",
         "SELECT 1 AS \"1\" FROM DUAL WHERE 1 IN (SELECT 1 AS \"1\" FROM DUAL) UNION SELECT 2 AS \"2\" FROM DUAL"},
        // A bracketed member still is one, first or after the operator.
        {"(select 1 from dual) union (select 2 from dual)",
         "SELECT * FROM (SELECT 1 AS \"1\" FROM DUAL) UNION SELECT * FROM (SELECT 2 AS \"2\" FROM DUAL)"},
    });
}

TEST(OracleTranslatorTest, MalformedTextGetsOraclesError)
{
    // Each malformed text must raise its code instead of translating. For example, a SELECT
    // without FROM gives 923, a clause keyword with nothing after it gives 936, and a reserved
    // word after a dot gives 1747.
    expectRejections({
        {"select select", 936, nullptr},                          // a second SELECT where the list was due
        {"select 1 from dual select 2 from dual", 933, nullptr},  // ... or where the end was due
        {"select 'em ' || select f", 936, nullptr},               // found by fuzzing, as the next two
        {"select count(*) / select x from t", 936, nullptr},
        {"select a from t where l.select l.b from u", 1747, nullptr},
        {"select x.select from dual x", 1747, nullptr},           // a reserved word after a dot
        {"select a.from", 1747, nullptr},                         // once read past the text
        {"select 1 where a.k(+) = b.k from a, b", 923, nullptr},  // WHERE before FROM
        {"select 1", 923, "FROM keyword not found where expected"},
        {"select 1 from dual where 1 = 1 where 2 = 2", 933, nullptr},  // a second WHERE
        {"select from dual", 936, "missing expression"},
        {"select 1, from dual", 936, nullptr},
        {"select ,1 from dual", 936, nullptr},
        {"select 1 from dual where", 936, nullptr},
        {"select 1 from dual where dummy =", 936, nullptr},
        {"select 1 / from dual", 936, nullptr},
        {"select 1 from dual group by", 936, nullptr},
        {"select 1 from dual order by", 936, nullptr},
        {"select * from", 903, "invalid table name"},
        {"select nvl(1,,2) from dual", 936, nullptr},
        {"select (1 from dual", 907, "missing right parenthesis"},
    });
    // SQLite would stop reading at the NUL and delete every row.
    const std::string withNul("delete from zorva_ven.item_pedido -- x\0\n where sequencial_pedido = -1", 68);
    // The length passed to the constructor keeps the NUL byte and the text after it in the string,
    // which construction from a C string would cut off. The text must be refused with 911, like
    // the stray ; and ? above.
    EXPECT_EQ(rejectionCode(withNul), 911);
}

// SQLite's own syntax would run with SQLite's meaning; Oracle refuses each text.
TEST(OracleTranslatorTest, SqliteSyntaxGetsOraclesError)
{
    expectRejections({
        {"select 1 from dual limit 1", 933, nullptr},  // LIMIT is no clause of Oracle's
        {"select 1 from dual offset 1", 933, nullptr},
        {"select 1 from dual where exists (select 1 from t limit 1)", 933, nullptr},
        {"select 1 from dual offset 1 rows", 3001, "OFFSET"},  // Oracle's own row limiting
        {"insert into t values (1) on conflict do nothing", 933, nullptr},
        {"insert or replace into t values (1)", 925, "missing INTO keyword"},
        {"update or ignore t set a = 1", 971, "missing SET keyword"},
        {"select 1 from dual where 'a' glob 'a'", 920, "invalid relational operator"},
        {"select 1 from dual where dummy regexp 'x'", 920, nullptr},
        {"select 1 from dual where dummy isnull", 920, nullptr},
        {"select 1 from dual where 1 is not distinct from 1", 908, "missing NULL keyword"},
        {"select 1 from dual where 1 is distinct from 2", 908, nullptr},
        {"select 1 from dual where dummy is 'X'", 908, nullptr},  // SQLite's IS as equality
        {"update t set a = u.b from u where t.k = u.k", 933, nullptr},
        {"delete from t order by a limit 1", 933, nullptr},
        {"select * from t indexed by i", 933, nullptr},
        {"select * from (values (1))", 928, "missing SELECT keyword"},
        {"select 1 from dual union values (2)", 928, nullptr},
        {"insert into t values (1), (2)", 933, nullptr},  // one row per INSERT in Oracle
        {"insert into t default values", 926, "missing VALUES keyword"},
        {"select * from sqlite_master", 942, "table or view does not exist"},
        {"select * from main.sqlite_schema", 942, nullptr},
        {"select * from \"sqlite_master\"", 942, nullptr},
        {"select * from dual, pragma_database_list", 942, nullptr},
        {"select * from pragma_table_info('item_pedido')", 942, nullptr},
        {"select * from dual join dbstat on 1 = 1", 942, nullptr},
        {"select 1 from dual where exists (select 1 from sqlite_temp_master)", 942, nullptr},
        {"delete from sqlite_sequence", 942, nullptr},
        {"update zorva.sqlite_stat1 set a = 1", 942, nullptr},
        {"select typeof(1) from dual", 904, nullptr},  // SQLite's functions are unknown
        // SQLite would run this as a recursive query, without end.
        {"with x as (select 1 n from dual union all select n + 1 from x) select count(*) from x", 32039, nullptr},
    });
}

// Work grows with the text, never with the depth of nesting: these once took minutes.
TEST(OracleTranslatorTest, TranslationWorkIsBounded)
{
    // Forty levels, each wrapping the previous text as the only item of SELECT (...) FROM DUAL.
    std::string nested = "select 1 a from dual";
    for (int level = 0; level < 40; ++level)
        nested = "select (" + nested + ") from dual";
    const std::string sqlite = translated(nested);
    EXPECT_LT(sqlite.size(), 8 * nested.size());  // each level gains its single-row check
    // The outermost column is named by its expression's text, cut at 30 bytes: four "(SELECT" of 7
    // bytes each, plus "(S".
    EXPECT_NE(sqlite.find("AS \"(SELECT(SELECT(SELECT(SELECT(S\""), std::string::npos)
        << "a name is cut at Oracle's 30 bytes";

    // Each slash nests the previous ORA_DIV as its dividend, as a / b / c showed, so this chain of
    // 20000 is expected to be refused with 3001.
    std::string divisions = "select 1";
    for (int i = 0; i < 20000; ++i)
        divisions += " / 2";
    EXPECT_EQ(rejectionCode(divisions + " from dual"), 3001);

    std::string concatenations = "select 'a'";
    for (int i = 0; i < 20000; ++i)
        concatenations += " || 'b'";
    // The 20001 operands cannot be one ORA_CONCAT call, so the expected text holds a call whose
    // first argument is another call.
    EXPECT_NE(translated(concatenations + " x from dual").find("ORA_CONCAT(ORA_CONCAT("), std::string::npos)
        << "SQLite takes at most 127 arguments to a function";
}

TEST(OracleTranslatorTest, DeepNestingIsAnErrorNotACrash)
{
    // 100000 open brackets before the 1. The depth must end in an OracleError thrown by translate,
    // not in the end of the process.
    const std::string deep = "select " + std::string(100000, '(') + "1" + std::string(100000, ')') + " from dual";
    EXPECT_THROW(translate(deep, isTestRoutine), OracleError);
}

TEST(OracleTranslatorTest, ErrorsNeverShowTheRolePassword)
{
    // Each text names a password but is malformed: quoted with apostrophes, missing IDENTIFIED BY,
    // or ending in a semicolon. Each must be refused, and no message may contain the password.
    for (const char* sql : {"SET ROLE ZORVA_USER IDENTIFIED BY 'Tr0ub4dor'", "SET ROLE ZORVA_USER Tr0ub4dor",
                            "SET ROLE ZORVA_USER IDENTIFIED BY Tr0ub4dor;"}) {
        try {
            translate(sql, isTestRoutine);
            ADD_FAILURE() << sql;
        } catch (const OracleError& error) {
            EXPECT_EQ(std::string(error.what()).find("Tr0ub4dor"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace zorva::erpdb::sql
