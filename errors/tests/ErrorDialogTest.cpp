/*
 * Tests the error dialog in its role as the application's exception handler. SetUp routes every
 * failure to F_Erro->Translate, and failInHandler raises failures through the application's
 * dispatcher. shownFor answers the dialog through DialogScript, captures its text and runs an
 * optional closing action while the dialog is shown. The cases check the user wording and the kept
 * raw text, the clipboard layout, the three ways of closing, and scrolling a long message. They
 * also check the fallback when the look-up fails, and a second failure raised while the dialog is
 * visible.
 */
#include "ErrorsFixture.h"

#include <errors/U_Erro.h>

#include <erpdb/OracleError.h>
#include <ui/Application.h>
#include <ui/DialogScript.h>
#include <ui/SpeedButton.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace zorva::errors {

using zorva::erpdb::OracleError;
using zorva::ui::Application;
using zorva::ui::DialogScript;
using zorva::ui::Form;
using zorva::ui::ScriptRecord;

namespace {

// A failure escaping a window's event handler, as the toolkit hands it on.
void failInHandler(const std::exception& failure)
{
    Application::instance().Dispatch(nullptr, [&] {
        // An OracleError is rethrown as itself so its type survives; anything else becomes a
        // runtime_error with the same text.
        if (auto* oracle = dynamic_cast<const OracleError*>(&failure))
            throw *oracle;
        throw std::runtime_error(failure.what());
    });
}

}  // namespace

class ErrorDialogTest : public ErrorsFixture {
protected:
    void SetUp() override
    {
        ErrorsFixture::SetUp();
        F_Erro = Application::instance().CreateForm<TF_Erro>();
        // Routes failures to the dialog; TearDown removes this handler before deleting F_Erro.
        Application::instance().setOnException([](QObject* s, const std::exception& e) { F_Erro->Translate(s, e); });
    }
    void TearDown() override
    {
        Application::instance().setOnException({});
        delete F_Erro;
        F_Erro = nullptr;
        ErrorsFixture::TearDown();
    }

    // What the dialog showed, the dialog being closed by `close`.
    QString shownFor(const std::exception& failure, const std::function<void(TF_Erro&)>& close = {})
    {
        QString shown;
        DialogScript script;
        script.answerForm(QStringLiteral("F_Erro"), [&](Form& form) {
            auto& dialog = dynamic_cast<TF_Erro&>(form);
            shown = dialog.Memo1->toPlainText();
            if (close)
                close(dialog);
            return zorva::ui::mrOK;
        });
        failInHandler(failure);
        // Failures the script recorded are reported under the calling test.
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
        return shown;
    }
};

TEST_F(ErrorDialogTest, ADivisionByZeroIsShownInTheUsersWordsAndTheRawTextIsKept)
{
    // The raw text carries the ORA-01476 prefix built from the error number, and the database
    // function maps it to the user's wording.
    EXPECT_EQ(shownFor(OracleError(1476, "divisor is equal to zero")), QStringLiteral("Divisão por zero."));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero"));
}

TEST_F(ErrorDialogTest, CopyingPutsBothTextsOnTheClipboardEachLineEndedByCrLf)
{
    shownFor(OracleError(1476, "divisor is equal to zero"),
             [](TF_Erro& dialog) { dialog.Copiarinformaestcnicas1->trigger(); });
    // The expected bytes are the shown text, a blank line, then the raw text, with every line
    // ending in CRLF.
    const QByteArray expected = QStringLiteral("****** Mensagem Exibida ******\r\nDivisão por zero.\r\n\r\n"
                                               "****** Mensagem Técnica ******\r\n"
                                               "ORA-01476: divisor is equal to zero\r\n")
                                    .toUtf8();
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), expected);
}

TEST_F(ErrorDialogTest, OkFecharAndEnterCloseTheDialogAndLeaveItsTexts)
{
    struct Way {
        const char* name;
        std::function<void(TF_Erro&)> close;
    } const ways[] = {
        {"OK", [](TF_Erro& d) { d.SpeedButton1->Click(); }},
        {"Fechar", [](TF_Erro& d) { d.Fechar1->trigger(); }},
        {"Enter in the message",
         [](TF_Erro& d) {
             d.Memo1->setFocus();
             QTest::keyClick(d.Memo1, Qt::Key_Return);
         }},
    };
    // Each way closes a fresh showing of the dialog, and after each one the shown and raw texts
    // are still in place.
    for (const Way& way : ways) {
        int result = zorva::ui::mrNone;
        // A runtime_error carrying the same text gets the same wording, so the look-up goes by the
        // text alone.
        shownFor(std::runtime_error("ORA-01476: divisor is equal to zero"), [&](TF_Erro& dialog) {
            way.close(dialog);
            result = dialog.modalResult();
        });
        EXPECT_EQ(result, zorva::ui::mrOK) << way.name;
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Divisão por zero.")) << way.name;
        EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero")) << way.name;
    }
}

TEST_F(ErrorDialogTest, ALongMessageScrollsToItsLastLineByKeys)
{
    QStringList lines;
    // Forty lines are more than the 90-pixel-high box can show, so the vertical bar must appear.
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("linha %1 de uma mensagem longa").arg(i);
    shownFor(std::runtime_error(lines.join(QLatin1Char('\n')).toStdString()), [](TF_Erro& dialog) {
        QScrollBar* bar = dialog.Memo1->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "more text than the box shows";
        EXPECT_TRUE(bar->isVisible());
        dialog.Memo1->setFocus();
        // Ctrl+End moves the cursor to the end, which has to scroll the last line into view.
        QTest::keyClick(dialog.Memo1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(bar->value(), bar->maximum()) << "Ctrl+End reaches the last line";
        EXPECT_TRUE(dialog.Memo1->cursorRect().intersects(dialog.Memo1->viewport()->rect()));
    });
}

TEST_F(ErrorDialogTest, WhenTheLookupFailsTheOriginalTextIsShownAndCopied)
{
    m_module.reset();  // no connection any more: the lookup itself fails
    EXPECT_EQ(shownFor(OracleError(1476, "divisor is equal to zero"),
                       [](TF_Erro& dialog) { dialog.Copiarinformaestcnicas1->trigger(); }),
              QStringLiteral("ORA-01476: divisor is equal to zero"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero"));
    // With the look-up failed, the clipboard's shown part is the raw text as well.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(
        QStringLiteral("Exibida ******\r\nORA-01476: divisor is equal to zero\r\n")));
}

TEST_F(ErrorDialogTest, AFailureWhileTheDialogIsShowingGoesToTheDefaultMessageBox)
{
    DialogScript script;
    script.answerAllMessages(zorva::ui::mrOK);
    script.answerForm(QStringLiteral("F_Erro"), [](Form&) {
        // This second failure arrives while F_Erro is visible, so it goes to the default message
        // box that the script answers.
        failInHandler(OracleError(1722, "invalid number"));
        return zorva::ui::mrOK;
    });
    failInHandler(OracleError(1476, "divisor is equal to zero"));

    ASSERT_EQ(script.messages().size(), 1);
    // Exactly one message, carrying the raw text of the nested failure rather than a looked-up
    // wording.
    EXPECT_EQ(script.messages().first().text, QStringLiteral("ORA-01722: invalid number"));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Divisão por zero.")) << "the dialog's text stays";
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero"));
}

}  // namespace zorva::errors
