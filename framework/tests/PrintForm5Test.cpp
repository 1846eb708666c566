#include "FrameworkTest.h"

#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"

#include <data/U_Datamodule_Library.h>
#include <i18n/LangDispatcher.h>
#include <report/PageViewer.h>
#include <report/Report.h>
#include <ui/DataGrid.h>
#include <ui/DateEdit.h>
#include <ui/DialogScript.h>
#include <ui/MessageDlg.h>
#include <ui/SpeedButton.h>

#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <vector>

namespace zorva::framework {
using framework::TF_Print_Form5;

namespace {

// A report window as the module derives them: its own View and Print handlers, calling the
// base first.
class TestReportWindow : public TF_Print_Form5 {
public:
    explicit TestReportWindow(i18n::LangDispatcher* dispatcher, const QString& name = QStringLiteral("F_Print_Form5"))
        : TF_Print_Form5(nullptr, name, dispatcher)
    {}

    void B_VisualizaClick(QObject* sender) override
    {
        TF_Print_Form5::B_VisualizaClick(sender);
        runs << QStringLiteral("view");
        if (onView)
            onView(sender);
    }
    void B_ImprimeClick(QObject* sender) override
    {
        TF_Print_Form5::B_ImprimeClick(sender);
        runs << QStringLiteral("print");
        if (onPrint)
            onPrint(sender);
    }

    QStringList runs;
    std::function<void(QObject*)> onView;
    std::function<void(QObject*)> onPrint;
};

class PrintForm5Test : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        collectFailures();
        window = new TestReportWindow(&dispatcher);
        window->ensureCreated();
    }

    i18n::LangDispatcher dispatcher;
    TestReportWindow* window = nullptr;
};

TEST_F(PrintForm5Test, LayoutShowsOnlyViewPrintAndExit)
{
    showActive(*window);
    EXPECT_EQ(window->caption(), "Relatorio");
    EXPECT_EQ(window->width(), 481);
    EXPECT_EQ(window->height(), 199);
    EXPECT_EQ(window->Panel_ToolBar->geometry(), QRect(0, 0, 481, TF_Print_Form5::kToolBarHeight));
    EXPECT_TRUE(window->B_Visualiza->isVisible());
    EXPECT_TRUE(window->B_Imprime->isVisible());
    EXPECT_TRUE(window->B_Sair->isVisible());
    EXPECT_FALSE(window->B_Exportar->isVisible());
    EXPECT_FALSE(window->B_Envia->isVisible());
    EXPECT_EQ(window->B_Visualiza->hint(), "Exibir o relatório em vídeo");
}

TEST_F(PrintForm5Test, GuardRefusesAnyReportClickWhileOneRunsAndPassesTheSender)
{
    QObject* viewSender = nullptr;
    window->onView = [&](QObject* sender) {
        viewSender = sender;
        EXPECT_TRUE(window->clickInProgress());
        window->B_Imprime->Click();
        window->B_Visualiza->Click();
    };
    window->B_Visualiza->Click();
    EXPECT_EQ(window->runs, QStringList({"view"})) << "the clicks during the run did nothing";
    EXPECT_EQ(viewSender, window->B_Visualiza);
    EXPECT_TRUE(failures.isEmpty()) << "refused silently";
    EXPECT_FALSE(window->clickInProgress());

    QObject* printSender = nullptr;
    window->onPrint = [&](QObject* sender) {
        printSender = sender;
        window->B_Visualiza->Click();
    };
    window->B_Imprime->Click();
    EXPECT_EQ(window->runs, QStringList({"view", "print"}));
    EXPECT_EQ(printSender, window->B_Imprime);
}

TEST_F(PrintForm5Test, GuardIsResetWhenTheHandlerRaises)
{
    window->onView = [](QObject*) { throw std::runtime_error("ORA-03113: end-of-file on communication channel"); };
    window->B_Visualiza->Click();
    EXPECT_EQ(failures, QStringList({"ORA-03113: end-of-file on communication channel"}))
        << "the failure reached the application's handler";
    EXPECT_FALSE(window->clickInProgress());

    window->onView = nullptr;
    window->B_Imprime->Click();
    window->B_Visualiza->Click();
    EXPECT_EQ(window->runs, QStringList({"view", "print", "view"}));
}

TEST_F(PrintForm5Test, GuardCommitsThePendingEditBeforeTheHandler)
{
    auto* date = new ui::DateEdit(window, QStringLiteral("AdrockDateTimeEdit1"));
    date->setGeometry(110, 60, 108, 21);
    QStringList events;
    window->bind(date, ui::Event::OnExit,
                 ui::NotifyEvent([&](QObject*) { events << "exit " + date->displayedText(); }));
    window->onView = [&](QObject*) {
        events << QStringLiteral("view");
        EXPECT_EQ(window->activeControl(), nullptr);
    };
    showActive(*window);
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("01032024"));

    window->B_Visualiza->Click();
    EXPECT_EQ(events, QStringList({"exit 01/03/2024", "view"}));
}

TEST_F(PrintForm5Test, EnterMovesToTheNextControlExceptInGridsAndMemos)
{
    auto* date = new ui::DateEdit(window, QStringLiteral("AdrockDateTimeEdit1"));
    auto* edit = new QLineEdit(window);
    auto* grid = new ui::DataGrid(window, QStringLiteral("cxGrid1"));
    QStandardItemModel model(2, 3);
    grid->setModel(&model);
    auto* memo = new QPlainTextEdit(window);
    auto* plainView = new QTableView(window);  // not the data grid: an ordinary control
    QStandardItemModel plainModel(1, 2);
    plainView->setModel(&plainModel);
    auto* last = new QLineEdit(window);
    int top = 40;
    for (QWidget* control : std::initializer_list<QWidget*>{date, edit, grid, memo, plainView, last}) {
        control->setGeometry(10, top, 100, 20);
        top += 25;
    }
    showActive(*window);
    auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };

    date->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), edit) << "from the date field to the next one";
    EXPECT_TRUE(window->runs.isEmpty()) << "Enter triggers no button";
    enter();
    EXPECT_EQ(QApplication::focusWidget(), grid);

    grid->setCurrentIndex(model.index(1, 1));
    enter();
    EXPECT_EQ(grid->selectedColumn(), 2);
    enter();
    EXPECT_EQ(grid->selectedColumn(), 0) << "from the last column back to the first";
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    memo->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "\n");

    plainView->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), last);
}

TEST_F(PrintForm5Test, ToolbarActions)
{
    ui::DialogScript script;
    script.cancelPrint();
    window->notifyHandler(QStringLiteral("B_ConfiguraClick"))(window);
    ASSERT_EQ(script.log().size(), 1);
    EXPECT_EQ(script.log().front().kind, ui::ScriptRecord::Kind::Print);

    showActive(*window);
    window->B_Sair->Click();
    EXPECT_FALSE(window->isVisible());
    showActive(*window);
    window->notifyHandler(QStringLiteral("ToolButton6Click"))(window);
    EXPECT_FALSE(window->isVisible());
}

struct LanguageCase {
    const char* name;
    int language;
    const char* caption;
    const char* view;
    const char* exit;
    const char* exitHint;
    const char* warning;
    const char* yes;
};

class PrintForm5Language : public PrintForm5Test, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PrintForm5Language, ToolbarAndMessageBoxesFollowTheDispatcher)
{
    const LanguageCase& c = GetParam();
    // From another language, so that the switch itself is what sets the texts.
    dispatcher.setActiveLanguage(c.language == 2 ? 3 : 2);
    dispatcher.setActiveLanguage(c.language);
    EXPECT_EQ(window->caption(), c.caption);
    EXPECT_EQ(window->B_Visualiza->caption(), c.view);
    EXPECT_EQ(window->B_Sair->caption(), c.exit);
    EXPECT_EQ(window->B_Sair->hint(), c.exitHint);
    EXPECT_EQ(window->B_Exportar->caption(), "E&xportar") << "no translation";
    EXPECT_EQ(i18n::standardText(i18n::StandardText::Warning), c.warning);
    EXPECT_EQ(i18n::standardText(i18n::StandardText::Yes), c.yes);
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintForm5Language,
                         ::testing::Values(LanguageCase{"portuguese", 1, "Relatorio", "&Visualiza", "&Sair",
                                                        "Fechar a janela", "Warning", "&Yes"},
                                           LanguageCase{"spanish", 2, "Reporte", "&Ver", "&Salir", "Cierre la ventana",
                                                        "Advertencia", "&Sí"},
                                           LanguageCase{"english", 3, "Report", "&View", "E&xit", "Close the window",
                                                        "Warning", "&Yes"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintForm5Test, MessageBoxesTakeTheSpanishCaption)
{
    dispatcher.setActiveLanguage(2);
    ui::DialogScript script;
    script.answerAllMessages(ui::mrOK);
    ui::MessageDlg(QStringLiteral("Não há dados!"), ui::DialogType::Information, ui::mbOK);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages().front().caption, "Información");
}

TEST_F(PrintForm5Test, DerivedWindowKeepsItsOwnCaption)
{
    auto* derived = new TestReportWindow(&dispatcher, QStringLiteral("F_RPrevisaoEmbarqueV2"));
    derived->setCaption(QStringLiteral("VEN121 - Previsão de Embarque"));
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(derived->caption(), "VEN121 - Previsão de Embarque");
    EXPECT_EQ(derived->B_Sair->caption(), "&Salir");
}

TEST_F(PrintForm5Test, FollowsTheDataModuleLanguageByDefault)
{
    QTemporaryDir programFolder;
    data::TDataModule_Library module(programFolder.path());
    data::DataModule_Library = &module;
    auto* own = new TF_Print_Form5;
    data::DataModule_Library = nullptr;
    module.siLangDispatcher_Main->setActiveLanguage(2);
    EXPECT_EQ(own->caption(), "Reporte");
    EXPECT_EQ(own->B_Sair->caption(), "&Salir");
    delete own;
}

report::Report& titledReport(report::Report& report)
{
    report::Label& label = report.title().add<report::Label>(QStringLiteral("ppLabel1"), 10, 0, 50, 0);
    label.caption = QStringLiteral("Previsão de Embarque");
    report.title().height = 10;
    return report;
}

// The two ways to preview: in a window owned by the application, or by the report window.
struct PreviewEntry {
    const char* name;
    bool ownedByTheWindow;
    std::function<void(TF_Print_Form5&, report::Report&)> preview;
};

std::vector<PreviewEntry> previewEntries()
{
    return {
        {"Preview", false, [](TF_Print_Form5& w, report::Report& r) { w.Preview(&w, r); }},
        {"PreviewOwned", true, [](TF_Print_Form5& w, report::Report& r) { w.PreviewOwned(r, nullptr); }},
    };
}

TEST_F(PrintForm5Test, PreviewShowsTheReportModallyAndReleasesTheWindow)
{
    for (const PreviewEntry& entry : previewEntries()) {
        SCOPED_TRACE(entry.name);
        report::Report report;
        titledReport(report);
        ui::DialogScript script;
        int shownPage = 0;
        bool ownedByTheWindow = false;
        script.answerForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            shownPage = static_cast<framework::TF_Preview&>(form).ppViewer1->absolutePageNo();
            ownedByTheWindow = form.parentWidget() == window;
            return ui::mrCancel;
        });
        entry.preview(*window, report);
        EXPECT_EQ(shownPage, 1);
        EXPECT_EQ(ownedByTheWindow, entry.ownedByTheWindow);
        ASSERT_NE(framework::F_Preview, nullptr);
        const QPointer<framework::TF_Preview> preview = framework::F_Preview;
        ui::Application::instance().DestroyReleased();
        EXPECT_TRUE(preview.isNull());
        EXPECT_EQ(framework::F_Preview, nullptr);
    }
}

TEST_F(PrintForm5Test, PreviewReleasesTheWindowAlsoWhenTheReportFails)
{
    for (const PreviewEntry& entry : previewEntries()) {
        SCOPED_TRACE(entry.name);
        report::Report report;
        titledReport(report).beforePrint = [] { throw std::runtime_error("ORA-00942: table or view does not exist"); };
        ui::DialogScript script;  // nothing answered: the window must not show
        EXPECT_THROW(entry.preview(*window, report), std::runtime_error);
        const QPointer<framework::TF_Preview> preview = framework::F_Preview;
        ASSERT_FALSE(preview.isNull());
        ui::Application::instance().DestroyReleased();
        EXPECT_TRUE(preview.isNull());
        EXPECT_EQ(framework::F_Preview, nullptr);
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

}  // namespace

}  // namespace zorva::framework
