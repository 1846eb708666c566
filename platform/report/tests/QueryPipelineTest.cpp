// A report over a real query of the ERP database.

#include "ReportFixture.h"

#include "report/QueryPipeline.h"

#include "db/FormatSettings.h"

#include "db/Database.h"
#include "db/Query.h"

#include <testing/ErpInstallation.h>

namespace zorva::report::testing {
namespace {

// Runs reports on a live ERP session. SetUp logs in and binds the database to the session, and
// each test calls layOut before generating.
class QueryPipelineTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_session = zorva::test::ErpInstallation::shared().login();
        m_database.SetHandle(m_session.get());
        // Three rows: group A with 1.5 and 2 and two dates, then group B with 1000 and a null
        // date.
        m_query.SQL().SetText(
            QStringLiteral("select 'A' grupo, 1.5 quantidade, to_date('23/12/2002', 'dd/mm/yyyy') data from dual\n"
                           "union all select 'A', 2, to_date('24/12/2002', 'dd/mm/yyyy') from dual\n"
                           "union all select 'B', 1000, null from dual"));
    }

    // Group by GRUPO, the quantity and date per row, a sum per group.
    void layOut(QueryPipeline& pipeline)
    {
        m_report.pipeline = &pipeline;
        Group& group = m_report.addGroup("grpGrupo", "GRUPO");
        group.header().height = 4;
        DBText& name = addField(group.header(), "hdrGrupo", "Grupo", 0);  // any case
        name.alignment = Alignment::Left;
        m_report.detail().height = 4;
        addField(m_report.detail(), "txtQuantidade", "QUANTIDADE", 0).displayFormat = "#,0.000;-#,0.000";
        addField(m_report.detail(), "txtData", "DATA", 20).displayFormat = "dd/mm/yyyy";
        group.footer().height = 4;
        // Sums QUANTIDADE and resets at each GRUPO change, giving 3.50 for A and 1000 for B.
        DBCalc& sum = group.footer().add<DBCalc>("sumGrupo", 0, 0, 20, 0);
        sum.column = "QUANTIDADE";
        sum.resetGroup = group.name();
        sum.displayFormat = "#,0.00";
        sum.font = m_font;
    }

    std::unique_ptr<erpdb::Session> m_session;
    db::Database m_database{QStringLiteral("Data_Base")};
    db::Query m_query{QStringLiteral("Data_Base")};
};

TEST_F(QueryPipelineTest, PrintsTheRowsOfAnOpenQueryAndLeavesItOpen)
{
    db::FormatSettings formats = db::FormatSettings::current();
    // Comma decimals and dot thousands, so 1.5 under "#,0.000" prints 1,500 and 1000 prints
    // 1.000,000.
    formats.decimalSeparator = QLatin1Char(',');
    formats.thousandSeparator = QLatin1Char('.');
    db::FormatSettings::setCurrent(formats);
    QueryPipeline pipeline("Relatorio", m_query);
    layOut(pipeline);
    m_query.Open();

    const auto document = generateAll();
    // Row B's null date prints no text, so the page holds nine texts.
    EXPECT_EQ(texts(document->page(0)),
              (QStringList{"A", "1,500", "23/12/2002", "2,000", "24/12/2002", "3,50", "B", "1.000,000", "1.000,00"}));
    // Generation must not close a query it found open.
    EXPECT_TRUE(m_query.Active());
}

TEST_F(QueryPipelineTest, OpensAClosedQueryOnlyWhenToldTo)
{
    QueryPipeline pipeline("Relatorio", m_query);
    layOut(pipeline);
    // By default a closed query is left closed and gives an empty page.
    EXPECT_TRUE(texts(generateAll()->page(0)).isEmpty()) << "a closed query prints no rows";
    EXPECT_FALSE(m_query.Active());

    pipeline.openWhenClosed = true;
    // With openWhenClosed set, the query is opened and prints the same nine texts.
    EXPECT_EQ(texts(generateAll()->page(0)).size(), 9);
    EXPECT_TRUE(m_query.Active());
}

}  // namespace
}  // namespace zorva::report::testing
