#include "TestHost.h"

#include <erpdb/Statement.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sqlite3.h>

namespace zorva::module {

namespace {

// One module per process: the library is loaded once, as a host does.
TestHost* g_host = nullptr;

class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_host = new TestHost;
        g_host->load();
        g_host->watchModalWindows();
        g_host->writeHandoff({{"LANGUAGE", "1"}});
        g_host->DBSync(0xdeadbeef, &g_host->session(), 42);  // ignored arguments take any value
    }
    void TearDown() override
    {
        g_host->LibExit();
        delete g_host;
    }
};

// Changes the database behind the sessions' back, as a failing server would.
void rawExec(const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((g_host->folder() + "/system.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace

TEST(ModuleExports, OnlyTheThreeEntriesAreVisible)
{
    void* self = dlopen((qEnvironmentVariable("ZORVA_BINARY_DIR") + "/lib/libD84339_AD17192.so").toUtf8(),
                        RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr);
    for (const char* entry : {"DBSync", "Ex_F_RPrevisaoEmbarqueV2", "LibExit"})
        EXPECT_NE(dlsym(self, entry), nullptr) << entry;
    for (const char* hidden : {"_ZN5zorva6module4LoadEv", "_ZN5zorva4data18DataModule_LibraryE", "_ZN5zorva8forecast21F_RPrevisaoEmbarqueV2E"})
        EXPECT_EQ(dlsym(self, hidden), nullptr) << hidden;
    dlclose(self);
}

struct ClockCase {
    long long offsetSeconds;
    bool opens;
};

class ClockCheck : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCheck, ModalWindowOpensOnlyWithinThreeHoursOfTheServer)
{
    const ClockCase c = GetParam();
    zorva::erpdb::Installation::setClockOffset(g_host->folder(), c.offsetSeconds);
    g_host->shown.clear();

    g_host->Ex_F_RPrevisaoEmbarqueV2(7, 0x0101);  // only the low byte counts

    ASSERT_EQ(g_host->shown.size(), 1);
    if (c.opens)
        EXPECT_EQ(g_host->shown[0], "Form:F_RPrevisaoEmbarqueV2:VEN121 - Previsão de Embarque");
    else
        EXPECT_EQ(g_host->shown[0], "Message:Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(visibleWindow("F_RPrevisaoEmbarqueV2"), nullptr) << "a modal window is destroyed afterwards";
    zorva::erpdb::Installation::setClockOffset(g_host->folder(), 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, ClockCheck,
                         ::testing::Values(ClockCase{0, true}, ClockCase{3 * 3600, true}, ClockCase{-3 * 3600, true},
                                           ClockCase{3 * 3600 + 1, false}, ClockCase{-3 * 3600 - 1, false}));

// The language the host hands over through the handoff rows re-captions the report
// window's toolbar; a missing or unreadable LANGUAGE gives Portuguese.
struct LanguageCase {
    const char* value;  // nullptr: no LANGUAGE row at all
    const char* exitCaption;
};

class HandedLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(HandedLanguage, ReachesTheReportWindowToolbar)
{
    const LanguageCase c = GetParam();
    if (c.value)
        g_host->writeHandoff({{"USER NAME", "X"}, {"LANGUAGE", c.value}});
    g_host->DBSync(0, &g_host->session(), 0);

    g_host->Ex_F_RPrevisaoEmbarqueV2(0, 0);
    QWidget* window = visibleWindow("F_RPrevisaoEmbarqueV2");
    ASSERT_NE(window, nullptr);
    auto* exit = window->findChild<QAbstractButton*>("B_Sair");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), c.exitCaption);
    window->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, HandedLanguage,
                         ::testing::Values(LanguageCase{"2", "&Salir"}, LanguageCase{"3", "E&xit"},
                                           LanguageCase{"1", "&Sair"}, LanguageCase{"x", "&Sair"},
                                           LanguageCase{nullptr, "&Sair"}));

TEST(HandoffRows, AreDeletedOnceRead)
{
    g_host->writeHandoff({{"LANGUAGE", "2"}, {"PASSWORD", "secret"}});
    g_host->DBSync(0, &g_host->session(), 0);
    auto count = g_host->session().prepare("select count(*) from zorva.zorva_session");
    count->execute();
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->value(0).asInteger(), 0);
}

TEST(ModelessWindow, OpensWhateverTheClocksAndStaysOpen)
{
    zorva::erpdb::Installation::setClockOffset(g_host->folder(), 10 * 3600);
    g_host->shown.clear();

    g_host->Ex_F_RPrevisaoEmbarqueV2(0, 0x0100);  // low byte 0: modeless
    g_host->Ex_F_RPrevisaoEmbarqueV2(0, 0);

    EXPECT_TRUE(g_host->shown.isEmpty());
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_RPrevisaoEmbarqueV2" && w->isVisible()) {
            ++open;
            w->close();
        }
    EXPECT_EQ(open, 2) << "two independent windows";
    zorva::erpdb::Installation::setClockOffset(g_host->folder(), 0);
}

TEST(ModelessWindow, StillReadsTheServerClockSoABrokenConnectionFailsTheCall)
{
    // A database whose DUAL is gone cannot answer SYSDATE.
    rawExec("ALTER TABLE DUAL RENAME TO DUAL_AWAY");
    EXPECT_ANY_THROW(g_host->Ex_F_RPrevisaoEmbarqueV2(0, 0));
    rawExec("ALTER TABLE DUAL_AWAY RENAME TO DUAL");
}

TEST(ModuleDialogs, TheSearchDialogsAndTheErrorDialogAreCreatedAtLoadOnceEachAndHidden)
{
    for (const char* name :
         {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report", "F_Erro"}) {
        int dialogs = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name)) {
                ++dialogs;
                EXPECT_FALSE(w->isVisible()) << name;
            }
        EXPECT_EQ(dialogs, 1) << name;
    }
}

TEST(ErrorDialog, ShowsADivisionByZeroInTheForecastInTheUsersWords)
{
    // An item of a product without any weight: the piece count divides by zero.
    for (const char* sql : {
             "insert into zorva_ven.linha (sequencial_linha, descricao) values (1, 'LINHA')",
             "insert into zorva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha,"
             " codigo_unidade_medida) values (1, 1, 'SEM PESO', 1, 'KG')",
             "insert into zorva_ven.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE')",
             "insert into zorva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao,"
             " data_entrega, situacao) values (1, 1, 1, date '2030-01-02', date '2030-01-10', 'A')",
             "insert into zorva_ven.item_pedido (sequencial_pedido, sequencial_item, sequencial_produto,"
             " quantidade, tipo_unidade_medida) values (1, 1, 1, 10, 'KG')",
         })
        g_host->session().execute(sql);
    g_host->Ex_F_RPrevisaoEmbarqueV2(0, 0);
    QWidget* window = visibleWindow("F_RPrevisaoEmbarqueV2");
    ASSERT_NE(window, nullptr);
    window->findChild<QObject*>("AdrockDateTimeEdit1")->setProperty("date", QDate(2030, 1, 1));
    window->findChild<QObject*>("AdrockDateTimeEdit2")->setProperty("date", QDate(2030, 1, 31));
    g_host->shown.clear();

    window->findChild<QAbstractButton*>("B_Visualiza")->click();

    EXPECT_EQ(g_host->shown, QStringList{"Form:F_Erro:Mensagem:Divisão por zero."});
    window->close();
}

}  // namespace zorva::module

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new zorva::module::ModuleEnvironment);
    return RUN_ALL_TESTS();
}
