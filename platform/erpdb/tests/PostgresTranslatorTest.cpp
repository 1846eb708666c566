// Oracle statements rewritten for PostgreSQL with orafce, checked on the text they produce.
#include "TranslatorTestCatalog.h"

#include "sql/PostgresTranslator.h"

#include "erpdb/OracleError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorva::erpdb::sql {
namespace {

using testing::Rewrite;

std::string translated(const std::string& oracleSql)
{
    return testing::translatedWith(translateForPostgres, oracleSql);
}

void expectRewrites(const std::vector<Rewrite>& cases)
{
    testing::expectRewrites(translateForPostgres, cases);
}

struct Refusal {
    const char* oracle;
    int code;
};

void expectRefusals(const std::vector<Refusal>& cases)
{
    for (const Refusal& c : cases) {
        try {
            ADD_FAILURE() << c.oracle << "\n  translated: " << translated(c.oracle);
        } catch (const OracleError& error) {
            EXPECT_EQ(error.code(), c.code) << c.oracle << ": " << error.what();
        }
    }
}

// Oracle folds unquoted names to upper case, PostgreSQL to lower case: the server's names
// are the lower-case forms, and only a quoted name with lower-case letters stays as written.
// The statement's own result columns keep Oracle's names, so the server reports them.
TEST(PostgresTranslatorTest, NamesAreFoldedAsTheServerKeepsThem)
{
    expectRewrites({
        {"select n, \"S\", \"Nome\" from z.t", "SELECT n AS \"N\", s AS \"S\", \"Nome\" AS \"Nome\" FROM z.t"},
        {"select t.n valor from t", "SELECT t.n AS \"VALOR\" FROM t"},
        // Inner names are folded like the references to them.
        {"select x.valor from (select n valor from t) x",
         "SELECT x.valor AS \"VALOR\" FROM (SELECT n AS valor FROM t) x"},
        // A name PostgreSQL reserves is quoted; Oracle allows it unquoted.
        {"select t.limit, t.window from t", "SELECT t.\"limit\" AS \"LIMIT\", t.\"window\" AS \"WINDOW\" FROM t"},
        // ORDER BY a result column name means the name as the select list gives it.
        {"select n total from t order by total desc, n", "SELECT n AS \"TOTAL\" FROM t ORDER BY \"TOTAL\" DESC, n"},
        {"select zorva.pkg_zorva.get_empresa, zorva.permissao_empresa(n) from t",
         "SELECT zorva.pkg_zorva__get_empresa() AS \"ZORVA.PKG_ZORVA.GET_EMPRESA\", zorva.permissao_empresa(n) AS "
         "\"ZORVA.PERMISSAO_EMPRESA(N)\" FROM t"},
        // DUAL unqualified: a WITH query of that name hides the table, as in Oracle.
        {"select 1 from dual", "SELECT 1 AS \"1\" FROM dual"},
        {"with dual as (select n from t) select n from dual",
         "WITH dual AS (SELECT n AS n FROM t) SELECT n AS \"N\" FROM dual"},
        // PostgreSQL 15 wants a name for every inline view; a "*" over one is written out,
        // so that its columns too carry Oracle's names.
        {"select * from (select n, s \"Nome\" from t) where n > 0",
         "SELECT n AS \"N\", \"Nome\" AS \"Nome\" FROM (SELECT n AS n, s AS \"Nome\" FROM t) \"inline view 1\" WHERE n "
         "> 0"},
        {"select x.*, 1 um from (select user from dual) x",
         "SELECT x.\"user\" AS \"USER\", 1 AS \"UM\" FROM (SELECT upper(session_user) AS \"user\" FROM dual) x"},
        {"select * from t", "SELECT * FROM t"},
    });
}

// Each bind variable is $i by its first appearance; a variable used twice is one $i, also
// across the statements of a block.
TEST(PostgresTranslatorTest, BindVariablesAreNumbered)
{
    expectRewrites({
        {"select s from t where s = :b or s = :a or s = :b",
         "SELECT s AS \"S\" FROM t WHERE s = $1 OR s = $2 OR s = $1"},
        {"begin zorva.pkg_zorva.set_empresa(:e); update t set s = :s where n = :e; end;",
         "SELECT zorva.pkg_zorva__set_empresa($1) ; UPDATE t SET s = $2 WHERE n = cast($1 AS numeric)"},
        // A bind variable takes the type its place needs: PostgreSQL does not convert.
        {"insert into t (n, s, d) values (:n, :s, :d)",
         "INSERT INTO t(n, s, d) VALUES (cast($1 AS numeric), $2, cast($3 AS timestamp(0)))"},
        {"select s from t where d between :ini and :fim",
         "SELECT s AS \"S\" FROM t WHERE d BETWEEN cast($1 AS timestamp(0)) AND cast($2 AS timestamp(0))"},
    });
}

// Oracle's own syntax for joins and row limits, and the FROM clauses PostgreSQL reads otherwise.
TEST(PostgresTranslatorTest, OuterJoinsAndRownum)
{
    expectRewrites({
        // JOIN binds tighter than the comma: the comma-joined tables become CROSS JOINs, so
        // that the outer join's condition sees them.
        {"select a.n from t a, t b, t c where a.n = c.n(+) and a.n = b.n",
         "SELECT a.n AS \"N\" FROM t a CROSS JOIN t b LEFT JOIN t c ON a.n = c.n WHERE a.n = b.n"},
        {"select n from t where rownum <= :k",
         "SELECT n AS \"N\" FROM (SELECT * FROM t LIMIT cast(CASE WHEN cast($1 AS numeric) IS NULL THEN 0 WHEN "
         "cast($1 AS numeric) >= 0 THEN floor(cast($1 AS numeric)) ELSE 0 END AS bigint) OFFSET 0) t"},
        {"select n, rownum from t", "SELECT n AS \"N\", row_number() OVER () AS \"ROWNUM\" FROM t"},
        // A list after ANY is a list: PostgreSQL would read one item as an array.
        {"select s from t where n = any (1, 2)", "SELECT s AS \"S\" FROM t WHERE n = ANY (VALUES (1), (2))"},
    });
}

// '' is NULL, || skips NULLs, numbers become text as Oracle writes them, division is
// decimal, DECODE and GREATEST keep Oracle's NULL rules.
TEST(PostgresTranslatorTest, TextNullsAndNumbers)
{
    expectRewrites({
        {"select s from t where s = ''", "SELECT s AS \"S\" FROM t WHERE s = NULL"},
        // PostgreSQL nests block comments: Oracle's comment must end where Oracle ends it.
        {"select /* a /* b */ s from t", "SELECT /* a / * b */ s AS \"S\" FROM t"},
        // A backslash is a character like any other in Oracle's literals.
        {"select 'a\\b''c' x from dual", "SELECT E'a\\\\b''c' AS \"X\" FROM dual"},
        {"select s || 'x' c from t", "SELECT nullif(concat(s, 'x'), '') AS \"C\" FROM t"},
        {"select 'n' || n c from t", "SELECT nullif(concat('n', regexp_replace(regexp_replace(oracle.to_char(cast(n AS "
                                     "numeric)), '^0[.]', '.'), '^-0[.]', '-.')), '') AS "
                                     "\"C\" FROM t"},
        {"select to_char(n) c, to_char(n, '09') f from t",
         "SELECT regexp_replace(regexp_replace(oracle.to_char(cast(n AS numeric)), '^0[.]', '.'), '^-0[.]', '-.') AS "
         "\"C\", to_char(n, '09') AS "
         "\"F\" FROM t"},
        {"select n / 2 q, round(n / 3, 2) r, trunc(n) i from t",
         "SELECT (cast(n AS numeric) / 2) AS \"Q\", round(cast((cast(n AS numeric) / 3) AS numeric), 2) AS \"R\", "
         "trunc(cast(n AS numeric)) AS \"I\" FROM t"},
        {"select -null / 2 x from dual",
         "SELECT (cast(- cast(NULL AS numeric) AS numeric) / 2) AS \"X\" FROM dual"},
        {"select decode(s, 'A', 1, null, 2, 3) x from t",
         "SELECT CASE WHEN s IS NOT DISTINCT FROM 'A' THEN 1 WHEN s IS NULL THEN 2 ELSE 3 END AS \"X\" FROM t"},
        {"select nvl(n, 0) a, nvl2(s, 1, 0) b from t",
         "SELECT coalesce(n, 0) AS \"A\", CASE WHEN s IS NOT NULL THEN 1 ELSE 0 END AS \"B\" FROM t"},
        {"select greatest(n, 1) g from t",
         "SELECT CASE WHEN n IS NULL OR 1 IS NULL THEN NULL ELSE greatest(n, 1) END AS \"G\" FROM t"},
        {"select substr(s, 2) a, lpad(s, n, '0') b, replace(s, 'x') c from t",
         "SELECT nullif(oracle.substr(s, 2), '') AS \"A\", nullif(oracle.lpad(s, cast(trunc(cast(n AS numeric)) AS "
         "integer), '0'), '') AS \"B\", nullif(coalesce(replace(s, 'x', coalesce(NULL, '')), s), '') AS \"C\" FROM t"},
    });
}

// DATE is a timestamp to the second on the server: Oracle's date arithmetic is written out,
// text compared with a date is read in the session's format, a bind variable as a timestamp.
TEST(PostgresTranslatorTest, Dates)
{
    expectRewrites({
        {"select d - 1 a, 2 + d b, d - d c from t",
         "SELECT cast(d + (- (1)) * interval '1 day' AS timestamp(0)) AS \"A\", cast(d + 2 * interval '1 day' AS "
         "timestamp(0)) AS \"B\", (extract(epoch FROM d - d) / 86400) AS \"C\" FROM t"},
        {"select trunc(sysdate) - trunc(d) x from t",
         "SELECT (extract(epoch FROM oracle.trunc(cast(date_trunc('second', statement_timestamp()) AS timestamp(0))) - "
         "oracle.trunc(d)) / 86400) AS \"X\" FROM t"},
        {"select s from t where d >= date '2024-02-29' and d < '01/03/2024'",
         "SELECT s AS \"S\" FROM t WHERE d >= oracle.to_date('2024-02-29', 'YYYY-MM-DD') AND d < "
         "oracle.to_date('01/03/2024', 'DD/MM/YYYY')"},
        {"select d || '' x from t", "SELECT nullif(concat(to_char(d, 'DD/MM/YYYY'), NULL), '') AS \"X\" FROM t"},
        {"select trunc(d, 'MM') a, add_months(d, 1) b, last_day(d) c, extract(year from d) e from t",
         "SELECT oracle.trunc(d, 'MM') AS \"A\", oracle.add_months(d, 1) AS \"B\", oracle.last_day(d) AS \"C\", "
         "extract(year FROM d) AS \"E\" FROM t"},
        {"select user u from dual", "SELECT upper(session_user) AS \"U\" FROM dual"},
    });
}

// PostgreSQL's own syntax and catalogue are refused as Oracle refuses them, instead of
// running with PostgreSQL's meaning; what has no faithful translation is ORA-03001.
TEST(PostgresTranslatorTest, RefusesWhatOracleWouldNotRun)
{
    expectRefusals({
        {"select n::text from t", 911},
        {"select $1 from dual", 911},
        {"select relname from pg_class", 942},
        {"select relname from pg_catalog.pg_class", 942},
        {"select 1 from information_schema.tables", 942},
        {"select 1 from public.t", 942},
        {"select s from t where s ilike 'a%'", 920},
        {"select s from t where s similar to 'a%'", 920},
        {"select true from dual", 904},
        {"select current_user from dual", 904},
        {"select text 'a' from dual", 933},
        {"select e'\\n' from dual", 933},
        {"select count(*) filter (where n > 0) from t", 933},
        {"select distinct on (n) n from t", 936},
        {"delete from t using t u where t.n = u.n", 933},
        {"select n from t limit 1", 933},
        {"select to_number(s, '999') from t", 3001},
        {"select extract(hour from d) from t", 30076},
    });
}

}  // namespace
}  // namespace zorva::erpdb::sql
