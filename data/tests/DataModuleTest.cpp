/*
 * Tests the data module against a new installation. They cover how handoff rows become Database1's
 * parameters and are deleted, which stored parameters the constructor sets, how a session the
 * module logs in by itself is prepared, and how company, language and localizer settings take
 * effect. Each test creates the module itself, after the rows it needs are on the host's session.
 */
#include "DataModuleFixture.h"

#include <db/Query.h>
#include <ui/ControlLocalizer.h>

#include <QFile>

namespace zorva::data {

using zorva::db::Query;

namespace {

// One zorva.zorva_session row. A null value is inserted as SQL null, and `order` goes into
// n_value, which decides the order in which the rows are read.
struct HandoffRow {
    const char* name;
    const char* value;
    int order;
};

}  // namespace

TEST_F(DataModuleFixture, HandoffRowsBecomeTheParameterListInOrderAndAreDeleted)
{
    const HandoffRow rows[] = {
        {"*BDE*USER NAME", "OPERADOR", 2}, {"*BDE*LANGUAGE", "3", 1},
        {"*BDE*A*BDE*B", "x=y", 3},       // the marker removed wherever it stands
        {"*BDE*MULTI", "one\ntwo=2", 4},  // a line break starts a line of its own
        {"*BDE*LANGUAGE", "2", 5},        // a later duplicate loses to the first
        {"*BDE*EMPTY", nullptr, 6},       // null gives an empty value
        {"*bde*OTHER", "kept", 7},        // the marker is case-sensitive
    };
    // Values are pasted straight into the SQL text, so no test value may contain a quote.
    for (const HandoffRow& r : rows)
        hostExec(std::string("insert into zorva.zorva_session (name, c_value, n_value) values ('") + r.name + "', " +
                 (r.value ? "'" + std::string(r.value) + "'" : "null") + ", " + std::to_string(r.order) + ")");
    createDataModule();

    m_module->AdoptHostSession(m_host.get());

    // Sorted by n_value: order 1, LANGUAGE=3, comes before order 2, USER NAME. MULTI splits into
    // "MULTI=one" and "two=2". Both LANGUAGE lines stay in the list.
    const QStringList expected = {"LANGUAGE=3", "USER NAME=OPERADOR", "AB=x=y", "MULTI=one",
                                  "two=2",      "LANGUAGE=2",         "EMPTY="};
    EXPECT_EQ(m_module->Database1.Params(), expected);
    // The first LANGUAGE line answers, so "3" wins. "AB" keeps everything after its first '=' as
    // its value.
    EXPECT_EQ(m_module->Database1.Values("LANGUAGE"), "3");
    EXPECT_EQ(m_module->Database1.Values("AB"), "x=y");
    EXPECT_EQ(m_module->Database1.Handle(), m_host.get());
    // Every marked row is gone; only the lower-case '*bde*OTHER' row is left.
    EXPECT_EQ(hostCount("select count(*) from zorva.zorva_session where name like '*BDE*%'"), 0);
    EXPECT_EQ(hostCount("select count(*) from zorva.zorva_session"), 1);
}

TEST_F(DataModuleFixture, RepeatedAdoptionWithoutNewRowsLeavesAnEmptyParameterList)
{
    hostExec("insert into zorva.zorva_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    createDataModule();
    m_module->AdoptHostSession(m_host.get());
    ASSERT_EQ(m_module->Database1.Params(), QStringList{"LANGUAGE=2"});

    // The first adoption already deleted the row, so this one reads no lines and the parameter
    // list becomes empty, while the handle stays the host's.
    m_module->AdoptHostSession(m_host.get());

    EXPECT_TRUE(m_module->Database1.Params().isEmpty());
    EXPECT_EQ(m_module->Database1.Handle(), m_host.get());
}

TEST_F(DataModuleFixture, StoredParametersComeFromTheInstallationNotFromCode)
{
    // The constructor only stores parameters, read from the installation the fixture names, so no
    // session is needed.
    createDataModule();
    const auto& db = m_module->Database1;
    EXPECT_EQ(db.DatabaseName(), "Data_Base");
    EXPECT_EQ(db.Values("USER NAME").toStdString(), m_settings.user);
    EXPECT_EQ(db.Values("PASSWORD").toStdString(), m_settings.password);
    EXPECT_EQ(db.Values("SERVER NAME"), m_erp.qtFolder());
    EXPECT_EQ(db.Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(db.Params().first(), "SERVER NAME=" + m_erp.qtFolder());
    EXPECT_EQ(db.Params().last(), "DEFAULT COMPANY=1");
}

class OwnSessionTest : public DataModuleFixture,
                       public ::testing::WithParamInterface<std::pair<const char*, double>> {};

// The parameter is the DEFAULT COMPANY text and the company the new session should end up with:
// "2" gives 2, while "abc" or no entry gives 1.
TEST_P(OwnSessionTest, AQueryBeforeAnyHandleLogsInAndPreparesTheSession)
{
    const auto [defaultCompany, expectedCompany] = GetParam();
    createDataModule();
    QStringList params = m_module->Database1.Params();
    // Drops DEFAULT COMPANY=1, the last stored parameter, so that the case's own value (or no
    // entry) takes its place.
    params.removeLast();
    if (defaultCompany)
        params << QString("DEFAULT COMPANY=") + defaultCompany;
    m_module->Database1.SetParams(params);

    // No handle is set yet, so opening this query makes Database1 log in with its parameters,
    // which runs Database1AfterConnect.
    Query q("Data_Base");
    q.SQL().SetText("select user from dual");
    q.Open();

    auto* own = m_module->Database1.Handle();
    ASSERT_NE(own, nullptr);
    // The handle must be the module's own session, not the host's.
    EXPECT_NE(own, m_host.get());
    EXPECT_TRUE(own->roleEnabled("ZORVA_USER"));
    EXPECT_TRUE(own->nlsParametersSet());
    EXPECT_EQ(own->currentCompany(), expectedCompany);
}

INSTANTIATE_TEST_SUITE_P(DefaultCompany, OwnSessionTest,
                         ::testing::Values(std::pair<const char*, double>{"2", 2},
                                           std::pair<const char*, double>{"abc", 1},
                                           std::pair<const char*, double>{nullptr, 1}));

TEST_F(DataModuleFixture, SetEmpresaChangesTheCompanyOfTheAdoptedSession)
{
    createDataModule();
    // After the adoption, SetEmpresa runs on the host's session, so the host sees the new company.
    m_module->AdoptHostSession(m_host.get());
    m_module->SetEmpresa(3);
    EXPECT_EQ(m_host->currentCompany(), 3);
}

TEST_F(DataModuleFixture, LanguageSwitchReachesTheDispatcher)
{
    createDataModule();
    // A new dispatcher starts on language 1.
    EXPECT_EQ(m_module->siLangDispatcher_Main->activeLanguage(), 1);
    m_module->SetLanguage(2);
    EXPECT_EQ(m_module->siLangDispatcher_Main->activeLanguage(), 2);
}

TEST_F(DataModuleFixture, LocalizerLoadsTheSecondLanguageOfItsFileWhenPresent)
{
    createDataModule();
    // The fixture's program folder starts empty, so there is no translation file and the localizer
    // stays inactive.
    EXPECT_FALSE(m_module->cxLocalizer->active());
    // The module is destroyed here so that the next one runs DataModuleCreate again, this time
    // with the file present.
    m_module.reset();

    QFile file(m_programDir.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has two sections; language index 1 picks the second one, [Espanol].
    file.write("[Portugues]\nDateEditToday=Hoje\n[Espanol]\nDateEditToday=Hoy\n");
    file.close();
    createDataModule();

    EXPECT_TRUE(m_module->cxLocalizer->active());
    EXPECT_EQ(m_module->cxLocalizer->languageIndex(), 1);
    EXPECT_EQ(zorva::ui::localizedControlText("DateEditToday", "Today"), "Hoy");
    // A key the file lacks falls back to the built-in text.
    EXPECT_EQ(zorva::ui::localizedControlText("Missing", "Built-in"), "Built-in");
}

}  // namespace zorva::data
