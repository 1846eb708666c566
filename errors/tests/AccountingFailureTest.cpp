/*
 * Tests how the error dialog handles a failed on-line accounting posting. Translate is called
 * directly, with no application exception handler in between, and DialogScript answers the forms
 * in place of a user. The first case lists a posting's inconsistencies and then clears them. The
 * second sends a posting message with nothing recorded, which falls back to the ordinary dialog.
 * The third uses a failing list window, which still clears the rows and frees itself.
 */
#include "ErrorsFixture.h"

#include <errors/U_Erro.h>
#include <errors/U_ProcessarContabilizacaoInconsistencia.h>

#include <erpdb/OracleError.h>
#include <ui/Application.h>
#include <ui/DialogScript.h>

#include <QPlainTextEdit>

#include <stdexcept>

namespace zorva::errors {

using zorva::ui::Application;
using zorva::ui::DialogScript;
using zorva::ui::Form;
using zorva::ui::ScriptRecord;

namespace {

// Keeps only the form records of the script log, in the order the forms were shown.
QStringList formsShown(const DialogScript& script)
{
    QStringList names;
    for (const ScriptRecord& record : script.log())
        if (record.kind == ScriptRecord::Kind::Form)
            names << record.name;
    return names;
}

}  // namespace

class AccountingFailureTest : public ErrorsFixture {
protected:
    void SetUp() override
    {
        ErrorsFixture::SetUp();
        // The dialog is created directly; TearDown deletes it and resets the global.
        F_Erro = Application::instance().CreateForm<TF_Erro>();
    }
    void TearDown() override
    {
        delete F_Erro;
        F_Erro = nullptr;
        ErrorsFixture::TearDown();
    }
    void translate(const std::string& message) { F_Erro->Translate(nullptr, std::runtime_error(message)); }
};

TEST_F(AccountingFailureTest, AFailedPostingListsItsInconsistenciesAndClearsThemAfterwards)
{
    // One sound document plus two inconsistent ones, so the posting fails and records two rows.
    addDocuments(2);
    const std::string message = failedPosting();
    // A prior technical text, to show that a listed posting failure leaves it untouched.
    F_Erro->sMensagemTecnica = QStringLiteral("ORA-01476: divisor is equal to zero");

    int listed = -1;
    DialogScript script;
    script.answerForm(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](Form& form) {
        auto& window = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        listed = window.Q_Inconsistencia.RecordCount();
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, &window);
        // Cancel is enough, because listInconsistencies returns true however the window closes.
        return zorva::ui::mrCancel;
    });
    translate(message);

    EXPECT_EQ(listed, 2);
    EXPECT_EQ(formsShown(script), QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")})
        << "the error dialog stays hidden";
    // A count of zero shows the table was cleared after the window closed.
    EXPECT_EQ(count("select count(*) from zorva_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero"))
        << "the technical text is the last ordinary failure's";
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(AccountingFailureTest, APostingFailureWithNothingRecordedIsShownAsAnOrdinaryFailure)
{
    QString shown;
    DialogScript script;
    script.answerForm(QStringLiteral("F_Erro"), [&](Form& form) {
        shown = dynamic_cast<TF_Erro&>(form).Memo1->toPlainText();
        return zorva::ui::mrOK;
    });
    // No documents were added, so nothing is recorded and the window finds no rows.
    translate("ORA-20100: CTB_ONLINE - Inconsistências na contabilização on-line: 1 documento(s)");

    EXPECT_EQ(formsShown(script), QStringList{QStringLiteral("F_Erro")});
    EXPECT_EQ(shown, QStringLiteral("CTB_ONLINE - Inconsistências na contabilização on-line: 1 documento(s)"));
    EXPECT_EQ(F_Erro->sMensagemTecnica,
              QStringLiteral("ORA-20100: CTB_ONLINE - Inconsistências na contabilização on-line: 1 documento(s)"));
}

TEST_F(AccountingFailureTest, TheRecordedRowsAreClearedAlsoWhenTheWindowFails)
{
    addDocuments(1);
    const std::string message = failedPosting();
    DialogScript script;
    script.answerForm(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"),
                      [](Form&) -> int { throw std::runtime_error("the window failed"); });
    EXPECT_THROW(translate(message), std::runtime_error);
    EXPECT_EQ(count("select count(*) from zorva_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

}  // namespace zorva::errors
