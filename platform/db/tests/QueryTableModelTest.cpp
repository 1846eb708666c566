/*
 * Tests QueryTableModel, a Qt item model over a DataSet, both on a live Query and on an in-memory
 * MemoryDataSet. QueryTableModelTest installs the default FormatSettings and restores the previous
 * ones afterwards. LinesModelTest also logs into the shared installation and binds a Database
 * named "Data_Base" for its Query. QAbstractItemModelTester runs in warning mode, and
 * ModelProblems captures its warnings so that each test can require none. The tests follow rows as
 * the cursor fetches them, the reset on close and reopen, declared columns and headers, display
 * formats, and cached edits.
 */
#include "MemoryDataSet.h"
#include "TestDatabase.h"

#include "db/Database.h"
#include "db/FormatSettings.h"
#include "db/Query.h"
#include "db/QueryTableModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zorva::db;
using zorva::db::test::erpWithRows;
using zorva::db::test::MemoryDataSet;

namespace {

// Collects what QAbstractItemModelTester finds wrong, so that a failure names it.
class ModelProblems {
public:
    // The static list is emptied on each construction, so problems from an earlier test never
    // carry over; the previous handler is kept to be reinstalled on destruction.
    ModelProblems() { s_problems.clear(), m_previous = qInstallMessageHandler(&collect); }
    ~ModelProblems() { qInstallMessageHandler(m_previous); }
    const QStringList& list() const { return s_problems; }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Only warnings and worse are kept, since the tester in Warning mode reports through
        // qWarning; debug and info output is not a model problem.
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_problems << message;
    }
    // Static because a QtMessageHandler is a plain function with no object to reach. Two
    // ModelProblems alive at once would share it, and the inner one would clear the outer's list.
    static inline QStringList s_problems;
    QtMessageHandler m_previous;
};

// Brazilian separators, as the module runs.
class QueryTableModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The display expectations below, such as "1.234,500", assume the separators of the
        // default FormatSettings, whatever the program had set before.
        m_saved = FormatSettings::current();
        FormatSettings::setCurrent(FormatSettings{});
    }
    // Puts back the settings saved in SetUp, so that one test's format does not leak into the
    // next.
    void TearDown() override { FormatSettings::setCurrent(m_saved); }

private:
    FormatSettings m_saved;
};

// The product lines of the ERP folder, through "Data_Base".
class LinesModelTest : public QueryTableModelTest {
protected:
    void SetUp() override
    {
        QueryTableModelTest::SetUp();
        // m_session is declared before m_database and m_query, so it is destroyed after them and
        // outlives the handle they use.
        m_session = erpWithRows().login();
        m_database.SetHandle(m_session.get());
        m_query.SQL().SetText(
            QStringLiteral("select sequencial_linha, descricao from zorva_ven.linha order by sequencial_linha"));
    }

    std::unique_ptr<zorva::erpdb::Session> m_session;
    // The Query reaches this Database through the name "Data_Base", so both names must match.
    Database m_database{QStringLiteral("Data_Base")};
    Query m_query{QStringLiteral("Data_Base")};
};

TEST_F(LinesModelTest, ShowsRowsAsTheyAreFetched)
{
    // Attached before Open: until the query opens, the model reports no rows and no columns.
    QueryTableModel model(&m_query);
    model.setFetchBatchSize(2);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);

    m_query.Open();
    EXPECT_EQ(model.columnCount(), 2);
    // Opening reads one row, and each fetchMore reads up to the batch size of 2, so one becomes
    // three.
    EXPECT_EQ(model.rowCount(), 1) << "only the first row is read at opening";
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 3);

    // Rows the cursor reads elsewhere appear too.
    m_query.SetRecNo(4);
    // Moving the cursor to record 4 makes the query read row 4 itself, and the model grows to
    // match without a fetchMore.
    EXPECT_EQ(model.rowCount(), 4);
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 5);
    // Row 5 is the last of the five lines, so this fetch finds the end and canFetchMore turns
    // false.
    model.fetchMore({});
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(LinesModelTest, FollowsTheQueryThroughItsLife)
{
    ModelProblems problems;
    QueryTableModel model(&m_query);
    model.setFetchBatchSize(2);
    // The tester asks for more rows after every change, as views do.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    // Last fetches every remaining row, so all five are present before the checks below.
    m_query.Open();
    m_query.Last();
    EXPECT_EQ(model.rowCount(), 5);

    // The new label shows in the header at once; the unlabeled column's header is the field name
    // as the query reports it, upper case.
    m_query.FieldByName(QStringLiteral("DESCRICAO")).SetDisplayLabel(QStringLiteral("Linha"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Linha"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("SEQUENCIAL_LINHA"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Suínos"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("20"));
    // The display role gives text, while the edit role gives the raw value, a double because
    // NUMBER columns arrive as Float.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::EditRole), QVariant(20.0));

    // Closing empties the model, and reopening with other text changes the column count; the
    // tester checks that both changes are signalled consistently.
    m_query.Close();
    EXPECT_EQ(model.rowCount(), 0);
    m_query.SQL().SetText(QStringLiteral("select 'x' a from dual"));
    m_query.Open();
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(), 1);

    EXPECT_TRUE(problems.list().isEmpty()) << problems.list().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LinesModelTest, DeclaredColumnsShowTheirFieldsInTheirOrderWithTheirTitles)
{
    ModelProblems problems;
    QueryTableModel model(&m_query);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Declared columns set their own order, alignment and caption. An empty caption falls back to
    // the field's label. A name the query lacks still yields a column, but its cells are invalid.
    model.setColumns({{QStringLiteral("descricao"), QStringLiteral("Linha"), Qt::AlignCenter},
                      {QStringLiteral("SEQUENCIAL_LINHA"), QString(), Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("NAO_EXISTE"), QStringLiteral("Falta")}});
    m_query.Open();
    m_query.Last();

    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Linha");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "SEQUENCIAL_LINHA") << "no caption: the field's label";
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Suínos");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "20");
    EXPECT_FALSE(model.data(model.index(1, 2)).isValid()) << "a field the query lacks shows nothing";

    EXPECT_TRUE(problems.list().isEmpty()) << problems.list().join(QLatin1Char('\n')).toStdString();
}

TEST_F(QueryTableModelTest, ShowsCachedEditsAndDisplayFormats)
{
    ModelProblems problems;
    MemoryDataSet data({{QStringLiteral("SEL"), FieldType::Float}, {QStringLiteral("PESO"), FieldType::Float}},
                       {{0.0, 1234.5}, {0.0, 2.0}});
    // With cached updates, Edit, SetAsFloat and Cancel stay in memory, which a MemoryDataSet needs
    // since there is nothing behind it to post to.
    data.SetCachedUpdates(true);
    QueryTableModel model(&data);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    data.Open();
    // With "#,0.000" and the default separators, 1234.5 displays as "1.234,500", and the numeric
    // column is right-aligned.
    data.FieldByName(QStringLiteral("PESO")).SetDisplayFormat(QStringLiteral("#,0.000"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.234,500"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);

    data.Edit();
    data.FieldByName(QStringLiteral("SEL")).SetAsFloat(1);
    // The model shows the field's unposted value; Cancel restores the fetched 0.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1")) << "the edit shows before posting";
    data.Cancel();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("0"));
    // The spy counts every dataChanged since it was attached, across the format change, the edit
    // and the cancel; two are expected in all.
    EXPECT_EQ(changed.count(), 2);

    EXPECT_TRUE(problems.list().isEmpty()) << problems.list().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
