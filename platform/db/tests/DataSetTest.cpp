/*
 * Tests the DataSet cursor, field naming, cached updates and DataSource notifications against
 * MemoryDataSet, an in-memory dataset whose `fetches` counter shows how many rows were read, and
 * tests RowStore directly. The cursor tests run tables of Step entries. Each entry applies one
 * action, then checks RecNo, Bof and Eof, and expects the single field N to equal the record
 * number.
 */
#include "MemoryDataSet.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <string>

using namespace zorva::db;
using zorva::db::test::MemoryDataSet;
using zorva::db::test::numberedRows;

namespace {

// One Integer column N over `count` numbered rows; most tests share this fixture.
MemoryDataSet numbers(int count)
{
    return MemoryDataSet({{QStringLiteral("N"), FieldType::Integer}}, numberedRows(count));
}

// One entry of a cursor table: action names the step in failure messages, and recNo, bof and eof
// are the state expected after run.
struct Step {
    const char* action;
    std::function<void(DataSet&)> run;
    int recNo;
    bool bof;
    bool eof;
};

// Walks a three-row dataset. Bof and Eof turn true only after a move past an edge is attempted, or
// through First and Last, while RecNo stays on the edge record. MoveBy returns the distance
// actually moved, so MoveBy(5) from record 1 moves 2.
TEST(DataSetCursor, MovesAndReportsItsEdges)
{
    MemoryDataSet data({{QStringLiteral("N"), FieldType::Integer}}, numberedRows(3));
    const std::vector<Step> steps = {
        {"Open stands on the first record", [](DataSet& d) { d.Open(); }, 1, true, false},
        {"Next", [](DataSet& d) { d.Next(); }, 2, false, false},
        {"Next to the last record", [](DataSet& d) { d.Next(); }, 3, false, false},
        {"Next past the end stays on the last record", [](DataSet& d) { d.Next(); }, 3, false, true},
        {"Prior", [](DataSet& d) { d.Prior(); }, 2, false, false},
        {"Prior to the first record", [](DataSet& d) { d.Prior(); }, 1, false, false},
        {"Prior before the start stays on the first record", [](DataSet& d) { d.Prior(); }, 1, true, false},
        {"Last", [](DataSet& d) { d.Last(); }, 3, false, true},
        {"First", [](DataSet& d) { d.First(); }, 1, true, false},
        {"MoveBy beyond the end", [](DataSet& d) { EXPECT_EQ(d.MoveBy(5), 2); }, 3, false, true},
        {"MoveBy beyond the start", [](DataSet& d) { EXPECT_EQ(d.MoveBy(-5), -2); }, 1, true, false},
        {"RecNo jumps", [](DataSet& d) { d.SetRecNo(2); }, 2, false, false},
    };
    for (const Step& step : steps) {
        step.run(data);
        EXPECT_EQ(data.RecNo(), step.recNo) << step.action;
        EXPECT_EQ(data.Bof(), step.bof) << step.action;
        EXPECT_EQ(data.Eof(), step.eof) << step.action;
        EXPECT_EQ(data.Fields(0).AsInteger(), step.recNo) << step.action;
    }
    // Record numbers are 1-based and bounded by the count, so 4 throws in a three-row set.
    EXPECT_THROW(data.SetRecNo(4), DatabaseError);
}

// Read forward only, the dataset keeps the current row alone; going back is refused, and
// First runs the statement again.
TEST(DataSetCursor, ForwardOnlyKeepsTheCurrentRowAlone)
{
    MemoryDataSet data = numbers(4);
    data.SetForwardOnly(true);
    const std::vector<Step> steps = {
        {"Open stands on the first record", [](DataSet& d) { d.Open(); }, 1, true, false},
        {"Next", [](DataSet& d) { d.Next(); }, 2, false, false},
        {"MoveBy two", [](DataSet& d) { EXPECT_EQ(d.MoveBy(2), 2); }, 4, false, false},
        {"Next past the end stays on the last record", [](DataSet& d) { d.Next(); }, 4, false, true},
        {"First runs the statement again", [](DataSet& d) { d.First(); }, 1, true, false},
        {"Last steps to the end", [](DataSet& d) { d.Last(); }, 4, false, true},
    };
    for (const Step& step : steps) {
        step.run(data);
        EXPECT_EQ(data.RecNo(), step.recNo) << step.action;
        EXPECT_EQ(data.Bof(), step.bof) << step.action;
        EXPECT_EQ(data.Eof(), step.eof) << step.action;
        EXPECT_EQ(data.Fields(0).AsInteger(), step.recNo) << step.action;
        // FetchedRowCount stays 1 after every step, including right after First runs the statement
        // again.
        EXPECT_EQ(data.FetchedRowCount(), 1) << step.action;
    }
    const Bookmark last = data.GetBookmark();
    EXPECT_THROW(data.Prior(), DatabaseError);
    EXPECT_THROW(data.SetRecNo(2), DatabaseError);
    // Counting throws as well while forward-only.
    EXPECT_THROW(data.RecordCount(), DatabaseError);
    EXPECT_TRUE(data.BookmarkValid(last)) << "the current record is still there";
    EXPECT_EQ(data.Fields(0).AsInteger(), 4) << "a refused move leaves the cursor where it was";

    // Switched on while open: the rows fetched ahead are used first, then dropped.
    MemoryDataSet ahead = numbers(5);
    ahead.Open();
    ahead.FetchMoreRows(2);
    const Bookmark first = ahead.GetBookmark();
    ahead.SetForwardOnly(true);
    // From record 1, MoveBy(3) lands on record 4. After it only that row is held, so the bookmark
    // taken on record 1 no longer resolves and GotoBookmark throws.
    ahead.MoveBy(3);
    EXPECT_EQ(ahead.Fields(0).AsInteger(), 4);
    EXPECT_EQ(ahead.FetchedRowCount(), 1);
    EXPECT_FALSE(ahead.BookmarkValid(first));
    EXPECT_THROW(ahead.GotoBookmark(first), DatabaseError);
}

// Builds four rows of text, bytes and a QDate (kept as a variant, since QDate is neither Double
// nor LongLong), drops the first two, and checks that rows 0 and 1 now hold original rows 3 and 4.
// It then checks that appending after the compaction still lines up with the rebased offsets.
TEST(RowStore, DroppingRowsKeepsTheValuesOfTheRest)
{
    RowStore rows;
    rows.reset(3);
    for (int i = 1; i <= 4; ++i) {
        rows.appendText("texto " + std::to_string(i));
        rows.appendBytes(std::string(static_cast<std::size_t>(i), 'b'));
        rows.appendVariant(QVariant(QDate(2026, 1, i)));
        rows.finishRow();
    }
    rows.dropRowsBefore(2);
    ASSERT_EQ(rows.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const int i = row + 3;
        EXPECT_EQ(rows.value(row, 0).toString(), QStringLiteral("texto %1").arg(i));
        EXPECT_EQ(rows.value(row, 1).toByteArray(), QByteArray(i, 'b'));
        EXPECT_EQ(rows.value(row, 2).toDate(), QDate(2026, 1, i));
    }
    // Only one of the three cells is appended; finishRow pads the row, and the new text goes after
    // the compacted buffer.
    rows.appendText("novo");
    rows.finishRow();
    EXPECT_EQ(rows.value(2, 0).toString(), QStringLiteral("novo"));
}

// With no rows, Open leaves the cursor on both edges with RecNo 0 and a null bookmark, and moving
// does not throw.
TEST(DataSetCursor, EmptyResultIsBothEdgesWithNullFields)
{
    MemoryDataSet data = numbers(0);
    data.Open();
    EXPECT_TRUE(data.Bof());
    EXPECT_TRUE(data.Eof());
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.RecNo(), 0);
    EXPECT_EQ(data.RecordCount(), 0);
    EXPECT_TRUE(data.Fields(0).IsNull());
    EXPECT_TRUE(data.GetBookmark().isNull());
    data.Next();
    EXPECT_TRUE(data.Eof());
    data.Last();
    EXPECT_TRUE(data.Eof());
}

// Open fetches just the first row, and each Next fetches one more. RecordCount must read all 1000
// rows yet leaves RecNo at 2. The loop from First then reads nothing again, so fetches ends at
// exactly 1000.
TEST(DataSetCursor, FetchesRowsOnlyAsTheCursorNeedsThem)
{
    MemoryDataSet data = numbers(1000);
    data.Open();
    EXPECT_EQ(data.FetchedRowCount(), 1);
    data.Next();
    data.Next();
    EXPECT_EQ(data.FetchedRowCount(), 3);
    EXPECT_EQ(data.fetches, 3);
    data.Prior();
    EXPECT_EQ(data.fetches, 3) << "going back reads nothing again";

    EXPECT_EQ(data.RecordCount(), 1000);
    EXPECT_EQ(data.RecNo(), 2) << "counting does not move the cursor";
    EXPECT_TRUE(data.AllRowsFetched());

    // The rows come out in order however they were fetched.
    for (data.First(); !data.Eof(); data.Next())
        ASSERT_EQ(data.Fields(0).AsInteger(), data.RecNo());
    EXPECT_EQ(data.fetches, 1000);
}

// MoveBy(2) from record 1 reaches record 3. A bookmark lasts only for one opening: after Close and
// Open it is invalid, as is a default Bookmark, and GotoBookmark throws for both.
TEST(DataSetCursor, BookmarksReturnToTheirRecordUntilTheDataSetCloses)
{
    MemoryDataSet data = numbers(5);
    data.Open();
    data.MoveBy(2);
    const Bookmark third = data.GetBookmark();
    data.Last();
    data.GotoBookmark(third);
    EXPECT_EQ(data.Fields(0).AsInteger(), 3);
    EXPECT_FALSE(data.Eof());

    data.Close();
    data.Open();
    EXPECT_FALSE(data.BookmarkValid(third));
    EXPECT_THROW(data.GotoBookmark(third), DatabaseError);
    EXPECT_THROW(data.GotoBookmark(Bookmark()), DatabaseError);
}

// Before Open, field lookup, counting and moving throw, while Eof reports true and RecNo 0.
// FieldByName matches case-insensitively ("n" finds "N"), and a Field reference kept across Close
// throws when read.
TEST(DataSetCursor, ClosedDataSetRefusesFieldsAndCounting)
{
    MemoryDataSet data = numbers(2);
    EXPECT_THROW(data.FieldByName(QStringLiteral("N")), DatabaseError);
    EXPECT_THROW(data.RecordCount(), DatabaseError);
    EXPECT_THROW(data.Next(), DatabaseError);
    EXPECT_TRUE(data.Eof());
    EXPECT_EQ(data.RecNo(), 0);

    data.Open();
    Field& field = data.FieldByName(QStringLiteral("n"));
    data.Close();
    EXPECT_THROW(field.AsInteger(), DatabaseError);
}

// The callback sees the cursor already on record 1.
TEST(DataSetCursor, AfterOpenRunsOnTheFirstRecord)
{
    MemoryDataSet data = numbers(2);
    int seen = -1;
    data.SetAfterOpen([&](DataSet& d) { seen = static_cast<int>(d.Fields(0).AsInteger()); });
    data.Open();
    EXPECT_EQ(seen, 1);
}

// Names are made unique case-insensitively: "x" clashes with "X" and becomes "x_1", which makes
// the third column's own "X_1" clash too, so it becomes "X_1_1". FieldByName("X_1") therefore
// finds column 1, value "a". Field objects and set labels survive Close and Open, and an
// unlabelled field shows its suffixed name.
TEST(DataSetFields, RepeatedColumnNamesGetASuffixAndFieldsSurviveAReopen)
{
    MemoryDataSet data({{QStringLiteral("X"), FieldType::Integer},
                        {QStringLiteral("x"), FieldType::String},
                        {QStringLiteral("X_1"), FieldType::String}},
                       {{qint64(1), QStringLiteral("a"), QStringLiteral("b")}});
    data.Open();
    EXPECT_EQ(data.Fields(1).FieldName(), QStringLiteral("x_1"));
    EXPECT_EQ(data.Fields(2).FieldName(), QStringLiteral("X_1_1"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("X_1")).AsString(), QStringLiteral("a"));

    Field* first = &data.Fields(0);
    first->SetDisplayLabel(QStringLiteral("Código"));
    data.Close();
    data.Open();
    EXPECT_EQ(&data.Fields(0), first);
    EXPECT_EQ(data.Fields(0).DisplayLabel(), QStringLiteral("Código"));
    EXPECT_EQ(data.Fields(1).DisplayLabel(), QStringLiteral("x_1"));
}

// Without cached updates Edit is refused, and with them setting a field still needs edit mode.
// Cancel restores the row, Next posts the edit, and Clear stores null. None of this reaches
// MemoryDataSet's own rows: reopening shows 1 again, and rows[0][0] stays 1.
TEST(DataSetCachedUpdates, ChangeOnlyTheDataSetsOwnRows)
{
    MemoryDataSet data = numbers(3);
    data.Open();
    EXPECT_THROW(data.Edit(), DatabaseError) << "read-only without cached updates";

    data.SetCachedUpdates(true);
    EXPECT_THROW(data.Fields(0).SetAsInteger(9), DatabaseError) << "not in edit mode";

    data.Edit();
    data.Fields(0).SetAsInteger(10);
    EXPECT_EQ(data.Fields(0).AsInteger(), 10);
    data.Cancel();
    EXPECT_EQ(data.State(), DataSetState::Browse);
    EXPECT_EQ(data.Fields(0).AsInteger(), 1);

    data.Edit();
    data.Fields(0).SetAsInteger(10);
    data.Next();  // moving posts the edit
    EXPECT_EQ(data.State(), DataSetState::Browse);
    data.Edit();
    data.Fields(0).Clear();
    data.Post();
    data.First();
    EXPECT_EQ(data.Fields(0).AsInteger(), 10);
    data.Next();
    EXPECT_TRUE(data.Fields(0).IsNull());

    data.Close();
    data.Open();
    EXPECT_EQ(data.Fields(0).AsInteger(), 1) << "reopening reads the source again";
    EXPECT_EQ(data.rows[0][0].toLongLong(), 1);
}

// Records DataSource signals across a whole open, move, edit and close cycle. Open reports active
// and then "fetched 1-1", each move scrolls with the new RecNo, and Edit and Post give states 2
// and then 1, each followed by recordChanged(0). Close reports inactive. Destroying the dataset
// afterwards detaches the source and emits one more "active 0".
TEST(DataSource, FollowsTheDataSet)
{
    auto data = std::make_unique<MemoryDataSet>(
        std::vector<MemoryDataSet::Column>{{QStringLiteral("N"), FieldType::Integer}}, numberedRows(3));
    data->SetCachedUpdates(true);
    DataSource source(data.get());
    QStringList events;
    QObject::connect(&source, &DataSource::activeChanged,
                     [&](bool a) { events << QStringLiteral("active %1").arg(a); });
    QObject::connect(&source, &DataSource::scrolled, [&](int r) { events << QStringLiteral("scrolled %1").arg(r); });
    QObject::connect(&source, &DataSource::rowsFetched,
                     [&](int f, int l) { events << QStringLiteral("fetched %1-%2").arg(f).arg(l); });
    QObject::connect(&source, &DataSource::stateChanged,
                     [&](DataSetState s) { events << QStringLiteral("state %1").arg(static_cast<int>(s)); });
    QObject::connect(&source, &DataSource::recordChanged, [&](int r) { events << QStringLiteral("record %1").arg(r); });

    data->Open();
    data->Next();
    data->Prior();
    data->Edit();
    data->Fields(0).SetAsInteger(7);
    data->Post();
    data->Close();
    EXPECT_EQ(events, QStringList({"active 1", "fetched 1-1", "scrolled 2", "scrolled 1", "state 2", "record 0",
                                   "state 1", "record 0", "active 0"}));

    events.clear();
    data.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(events, QStringList({"active 0"}));
}

}  // namespace
