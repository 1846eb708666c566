#include "ui/DialogScript.h"
#include "i18n/LangDispatcher.h"
#include "i18n/StandardTexts.h"
#include "i18n/TranslationTable.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"
#include "ui/Form.h"
#include "ui/MessageDlg.h"
#include "ui/PrintDialog.h"
#include "ui/SpeedButton.h"

#include <testing/WindowTest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <optional>

// The module's application object, no exception handler, leftover windows destroyed.
using UiTest = zorva::test::WindowTest;

using namespace zorva::ui;

namespace {

using DialogScriptTest = UiTest;

namespace preview {
class TF_Preview : public Form {
public:
    explicit TF_Preview(QWidget* owner) : Form(owner, QStringLiteral("F_Preview")) {}
};
}  // namespace preview

TEST_F(DialogScriptTest, MessageBoxesAreRecordedAndAnsweredInOrder)
{
    DialogScript script;
    script.answerMessage(mrOK).answerMessage(mrNo);

    MessageDlg(QStringLiteral("Data inicial não pode ser maior que a final!"), DialogType::Warning, mbOK);
    EXPECT_EQ(MessageDlg(QStringLiteral("Continuar?"), DialogType::Confirmation, mbYesNo), mrNo);

    ASSERT_EQ(script.messages().size(), 2);
    const ScriptRecord first = script.messages().at(0);
    EXPECT_EQ(first.text, "Data inicial não pode ser maior que a final!");
    EXPECT_EQ(first.icon, DialogType::Warning);
    EXPECT_EQ(first.caption, zorva::i18n::standardText(zorva::i18n::StandardText::Warning));
    EXPECT_EQ(script.messages().at(1).caption, zorva::i18n::standardText(zorva::i18n::StandardText::Confirm));
    EXPECT_EQ(script.unusedAnswers(), 0);
}

TEST_F(DialogScriptTest, MessageBoxCaptionFollowsTheWindowsLanguage)
{
    using namespace zorva::i18n;
    LangDispatcher dispatcher;
    Form form(nullptr, QStringLiteral("F_Print_Form5"));
    auto* table = new TranslationTable(&form, QStringLiteral("siLang_F_Print_Form5"));
    table->addMessageCaption(StandardText::Warning, {"Warning", "Advertencia", "Warning"});
    dispatcher.bind(table);
    dispatcher.setActiveLanguage(Spanish);
    DialogScript script;
    script.answerMessage(mrOK);

    MessageDlg(QStringLiteral("Não há dados!"), DialogType::Warning, mbOK);
    resetStandardTexts();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages().first().caption, "Advertencia");
    EXPECT_EQ(script.messages().first().text, "Não há dados!");  // the text itself is never translated
}

TEST_F(DialogScriptTest, AnswerForEveryMessageComesAfterTheQueue)
{
    DialogScript script;
    script.answerMessage(mrCancel).answerAllMessages(mrOK);
    EXPECT_EQ(MessageDlg(QStringLiteral("a"), DialogType::Information, mbOKCancel), mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("b"), DialogType::Information, mbOKCancel), mrOK);
    EXPECT_EQ(MessageDlg(QStringLiteral("c"), DialogType::Information, mbOK), mrOK);
}

// Everything that would block fails loudly when the script has no answer for it.
TEST_F(DialogScriptTest, UnansweredWindowsFailInsteadOfBlocking)
{
    DialogScript script;
    Form form(nullptr, QStringLiteral("F_Unknown"));
    PrintDialog print;
    SaveDialog save;

    EXPECT_THROW(MessageDlg(QStringLiteral("Não há dados!"), DialogType::Information, mbOK), UnscriptedDialog);
    EXPECT_THROW(form.ShowModal(), UnscriptedDialog);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isShowingModal());
    EXPECT_THROW(print.Execute(), UnscriptedDialog);
    EXPECT_THROW(save.Execute(), UnscriptedDialog);

    ASSERT_EQ(script.failures().size(), 4);
    EXPECT_TRUE(script.failures().at(0).contains("Não há dados!"));
    EXPECT_TRUE(script.failures().at(1).contains("F_Unknown"));
}

TEST_F(DialogScriptTest, AnAnswerThatIsNotAButtonOfTheBoxFails)
{
    DialogScript script;
    script.answerMessage(mrYes);
    EXPECT_THROW(MessageDlg(QStringLiteral("x"), DialogType::Warning, mbOK), UnscriptedDialog);
    EXPECT_EQ(script.failures().size(), 1);
}

TEST_F(DialogScriptTest, UnansweredMessageInsideAHandlerIsRecordedNotShown)
{
    Form form(nullptr, QStringLiteral("F_Test"));
    auto* button = new SpeedButton(&form, QStringLiteral("B_Imprime"));
    form.bind(button, Event::OnClick, NotifyEvent([](QObject*) {
                  MessageDlg(QStringLiteral("Não há dados!"), DialogType::Information, mbOK);
              }));
    DialogScript script;
    button->Click();  // the handler's failure goes to the default handler, whose box is unscripted too
    EXPECT_GE(script.failures().size(), 1);
    EXPECT_TRUE(script.failures().first().contains("Não há dados!"));
}

TEST_F(DialogScriptTest, FormsAreMatchedByNameOrClassAndMayNest)
{
    Form report(nullptr, QStringLiteral("F_RPrevisaoEmbarqueV2"));
    auto* view = new SpeedButton(&report, QStringLiteral("B_Visualiza"));
    int previewResult = -1;
    report.bind(view, Event::OnClick, NotifyEvent([&](QObject*) {
                    auto* shown = new preview::TF_Preview(&report);
                    previewResult = shown->ShowModal();
                    shown->Release();
                }));

    DialogScript script;
    script.answerForm(QStringLiteral("F_RPrevisaoEmbarqueV2"), [](Form& form) {
        form.component<SpeedButton>(QStringLiteral("B_Visualiza"))->Click();
        return int(mrCancel);
    });
    script.answerForm(QStringLiteral("TF_Preview"), [](Form& form) {
        EXPECT_TRUE(form.isVisible());
        return int(mrOK);
    });

    EXPECT_EQ(report.ShowModal(), mrCancel);
    EXPECT_EQ(previewResult, mrOK);
    ASSERT_EQ(script.log().size(), 2);
    EXPECT_EQ(script.log().at(0).name, "F_RPrevisaoEmbarqueV2");
    EXPECT_EQ(script.log().at(1).className, "TF_Preview");
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(DialogScriptTest, ModelessShowIsRecordedWithoutAnAnswer)
{
    DialogScript script;
    Form form(nullptr, QStringLiteral("F_Modeless"));
    form.Show();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(script.log().size(), 1);
    EXPECT_FALSE(script.log().first().modal);
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(DialogScriptTest, PrintAndFileDialogsTakeTheScriptedAnswers)
{
    DialogScript script;
    script.answerPrint(QStringLiteral("/tmp/out.pdf")).cancelPrint();
    script.answerSaveFile(QStringLiteral("/tmp/relatorio")).answerSaveFile(QString());

    PrintDialog print(nullptr, QStringLiteral("PrintDialog1"));
    QPrinter printer;
    EXPECT_TRUE(print.Execute(printer));
    EXPECT_EQ(printer.outputFileName(), "/tmp/out.pdf");
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_FALSE(print.Execute(printer));

    SaveDialog save;
    save.setDefaultExt(QStringLiteral("xlsx"));
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.fileName(), "/tmp/relatorio.xlsx");  // the default extension is added
    EXPECT_FALSE(save.Execute());                       // an empty answer cancels
    EXPECT_EQ(save.fileName(), "/tmp/relatorio.xlsx");
}

TEST_F(DialogScriptTest, ScriptsNestAndRestoreThePreviousOne)
{
    EXPECT_EQ(DialogScript::current(), nullptr);
    {
        DialogScript outer;
        {
            DialogScript inner;
            EXPECT_EQ(DialogScript::current(), &inner);
        }
        EXPECT_EQ(DialogScript::current(), &outer);
    }
    EXPECT_EQ(DialogScript::current(), nullptr);
}

}  // namespace

namespace {

// Without a script the real windows run their own loops; these answer them from inside.
using UnscriptedTest = UiTest;

TEST_F(UnscriptedTest, RealModalLoopEndsWithTheModalResult)
{
    Form form(nullptr, QStringLiteral("F_Real"));
    QTimer::singleShot(0, &form, [&form] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isShowingModal());
        form.setModalResult(mrOK);
    });
    EXPECT_EQ(form.ShowModal(), mrOK);
    EXPECT_FALSE(form.isVisible());
}

// A window that decides in OnShow not to stay open, scripted or not.
TEST_F(UnscriptedTest, WindowClosingItselfWhileShownEndsShowModal)
{
    for (bool scripted : {false, true}) {
        Form form(nullptr, QStringLiteral("F_SelfClosing"));
        form.bind(&form, Event::OnShow, NotifyEvent([&form](QObject*) { form.setModalResult(mrAbort); }));
        std::optional<DialogScript> script;
        if (scripted)
            script.emplace();
        QTimer watchdog;  // fails the test instead of hanging it
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&form] { form.setModalResult(mrIgnore); });
        watchdog.start(3000);
        EXPECT_EQ(form.ShowModal(), mrAbort) << (scripted ? "scripted" : "unscripted");
        EXPECT_FALSE(form.isVisible());
        if (script) {
            EXPECT_TRUE(script->failures().isEmpty());
        }
    }
}

TEST_F(UnscriptedTest, RealMessageBoxShowsTranslatedButtonsAndReturnsTheChoice)
{
    zorva::i18n::setStandardText(zorva::i18n::StandardText::No, QStringLiteral("&No"));
    zorva::i18n::setStandardText(zorva::i18n::StandardText::Yes, QStringLiteral("&Sí"));
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        captions << box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "&Sí")
                button->click();
    });
    const int result = MessageDlg(QStringLiteral("Continuar?"), DialogType::Confirmation, mbYesNo);
    zorva::i18n::resetStandardTexts();
    EXPECT_EQ(result, mrYes);
    EXPECT_TRUE(captions.contains("Confirm"));
    EXPECT_TRUE(captions.contains("&Sí"));
}

}  // namespace
