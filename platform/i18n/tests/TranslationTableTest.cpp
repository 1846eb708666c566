#include "i18n/TranslationTable.h"
#include "i18n/LangDispatcher.h"
#include "i18n/Language.h"
#include "i18n/StandardTexts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace zorva::i18n;

namespace {

// A report window in miniature: caption, two toolbar buttons (one without translations),
// a context-menu item, and a table with the window's and the message boxes' translations.
struct ReportWindow {
    ReportWindow()
    {
        window->setObjectName(QStringLiteral("F_Print_Form5"));
        window->setWindowTitle(QStringLiteral("Relatorio"));
        view = new QToolButton(window.get());
        view->setObjectName(QStringLiteral("B_Visualiza"));
        exportButton = new QToolButton(window.get());
        exportButton->setObjectName(QStringLiteral("B_Exportar"));
        exportButton->setText(QStringLiteral("E&xportar"));
        auto* menu = new QMenu(window.get());
        exitItem = menu->addAction(QStringLiteral("Sair"));
        exitItem->setObjectName(QStringLiteral("Sair1"));
        table = new TranslationTable(window.get(), QStringLiteral("siLang_F_Print_Form5"));
        table->addEntry(QString(), QStringLiteral("Caption"), {"Relatorio", "Reporte", "Report"});
        table->addEntry(QStringLiteral("B_Visualiza"), QStringLiteral("Caption"), {"&Visualiza", "&Ver", "&View"});
        table->addEntry(QStringLiteral("B_Visualiza"), QStringLiteral("Hint"),
                        {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
        table->addEntry(QStringLiteral("Sair1"), QStringLiteral("caption"), {"Sair", "", "Exit"});
        table->addMessageCaption(StandardText::Warning, {"Warning", "Advertencia", "Warning"});
        table->addMessageCaption(StandardText::Yes, {"&Yes", "&Sí", "&Yes"});
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QToolButton* view;
    QToolButton* exportButton;
    QAction* exitItem;
    TranslationTable* table;
};

class TranslationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "i18n_translation_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    void TearDown() override { resetStandardTexts(); }
};

TEST_F(TranslationTest, SwitchingTheLanguageRecaptionsEveryBoundWindowAtOnce)
{
    LangDispatcher dispatcher(nullptr, QStringLiteral("siLangDispatcher_Main"));
    ReportWindow first;
    ReportWindow second;
    dispatcher.bind(first.table);
    dispatcher.bind(second.table);
    EXPECT_EQ(first.view->text(), "&Visualiza");

    dispatcher.setActiveLanguage(Spanish);
    for (const ReportWindow* w : {&first, &second}) {
        EXPECT_EQ(w->window->windowTitle(), "Reporte");
        EXPECT_EQ(w->view->text(), "&Ver");
        EXPECT_EQ(w->view->toolTip(), "Vea el informe en video");
        EXPECT_EQ(w->exportButton->text(), "E&xportar");  // no entry: unchanged
        EXPECT_EQ(w->exitItem->text(), "Sair");           // empty Spanish text: the Portuguese one
    }
    EXPECT_EQ(standardText(StandardText::Warning), "Advertencia");
    EXPECT_EQ(standardText(StandardText::Yes), "&Sí");
    EXPECT_EQ(standardText(StandardText::Error), "Error");  // not in the table: untouched

    dispatcher.setActiveLanguage(English);
    EXPECT_EQ(second.window->windowTitle(), "Report");
    EXPECT_EQ(second.exitItem->text(), "Exit");
    EXPECT_EQ(standardText(StandardText::Warning), "Warning");
}

TEST_F(TranslationTest, WindowBoundLaterStartsInTheActiveLanguage)
{
    LangDispatcher dispatcher;
    dispatcher.setActiveLanguage(English);
    ReportWindow window;
    EXPECT_EQ(window.view->text(), "");
    dispatcher.bind(window.table);
    EXPECT_EQ(window.view->text(), "&View");
    EXPECT_EQ(window.table->language(), English);
}

TEST_F(TranslationTest, RemovedEntryLeavesTheTextAlone)
{
    LangDispatcher dispatcher;
    ReportWindow window;
    window.window->setWindowTitle(QStringLiteral("VEN121 - Previsão de Embarque"));
    window.table->removeEntry(QString(), QStringLiteral("CAPTION"));
    dispatcher.bind(window.table);
    dispatcher.setActiveLanguage(Spanish);
    EXPECT_EQ(window.window->windowTitle(), "VEN121 - Previsão de Embarque");
    EXPECT_TRUE(window.table->text(QString(), QStringLiteral("Caption"), Spanish).isNull());
    EXPECT_EQ(window.view->text(), "&Ver");
}

TEST_F(TranslationTest, LanguageOutOfRangeFallsBackToPortuguese)
{
    LangDispatcher dispatcher;
    ReportWindow window;
    dispatcher.bind(window.table);
    dispatcher.setActiveLanguage(Spanish);
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.activeLanguage(), Portuguese);
    EXPECT_EQ(window.window->windowTitle(), "Relatorio");
}

TEST_F(TranslationTest, DestroyedWindowsLeaveTheDispatcher)
{
    LangDispatcher dispatcher;
    auto window = std::make_unique<ReportWindow>();
    QPointer<TranslationTable> table = window->table;
    dispatcher.bind(table);
    window.reset();
    EXPECT_TRUE(table.isNull());
    EXPECT_TRUE(dispatcher.tables().isEmpty());
    dispatcher.setActiveLanguage(Spanish);  // must not touch the destroyed table
}

// Data-naming properties are refused however they are spelled; text properties pass.
TEST_F(TranslationTest, PropertiesThatNameDataAreRefused)
{
    const char* refused[] = {"SQL",      "SQL.Strings", "FieldName",       "DataField", "DisplayFormat",
                             "KeyField", "ListField",   "LookupKeyFields", "TableName", "DatabaseName",
                             "FileName", "DefaultExt",  "keyfield",        "Params"};
    const char* accepted[] = {"Caption", "Hint", "placeholderText", "Title"};
    ReportWindow window;
    for (const char* property : refused) {
        EXPECT_TRUE(TranslationTable::isDataProperty(QString::fromLatin1(property))) << property;
        EXPECT_THROW(
            window.table->addEntry(QStringLiteral("Q_Relatorio"), QString::fromLatin1(property), {"a", "b", "c"}),
            std::invalid_argument)
            << property;
    }
    for (const char* property : accepted)
        EXPECT_NO_THROW(window.table->addEntry(QStringLiteral("X"), QString::fromLatin1(property), {"a", "b", "c"}))
            << property;
    EXPECT_THROW(window.table->addEntry(QStringLiteral("X"), QStringLiteral(" "), {"a", "b", "c"}),
                 std::invalid_argument);
}

TEST_F(TranslationTest, ComponentsOfOwnedWindowsAreNotTranslated)
{
    ReportWindow report;
    QWidget preview(report.window.get(), Qt::Window);
    auto* previewView = new QToolButton(&preview);
    previewView->setObjectName(QStringLiteral("B_Visualiza"));
    previewView->setText(QStringLiteral("own text"));
    report.table->apply(English);
    EXPECT_EQ(report.view->text(), "&View");
    EXPECT_EQ(previewView->text(), "own text");
}

}  // namespace
