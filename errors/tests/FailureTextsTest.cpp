#include "ErrorsFixture.h"

#include <errors/FailureTexts.h>

#include <stdexcept>

namespace zorva::errors {

TEST(AccountingMarker, OnlyTheUpperCaseMarkerAnywhereInTheMessageTakesTheAccountingPath)
{
    struct Case {
        const char* message;
        bool accounting;
    } const cases[] = {
        {"ORA-20100: CTB_ONLINE - Inconsistências na contabilização on-line: 2 documento(s)", true},
        {"CTB_ONLINE at the very first character", true},
        {"ORA-06512: at line 3\nCTB_ONLINE on a later line", true},
        {"ORA-20100: ctb_online - lower case is an ordinary failure", false},
        {"ORA-20100: Ctb_Online - mixed case too", false},
        {"ORA-20100: CTB ONLINE - without the underscore", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAccountingPostingFailure(QString::fromUtf8(c.message)), c.accounting) << c.message;
}

TEST(TechnicalInformation, FiveLinesEachEndedByCrLfWithTheShownLinesInside)
{
    struct Case {
        const char* why;
        QString shown, technical, clipboard;
    } const cases[] = {
        {"one line each", QStringLiteral("Divisão por zero."), QStringLiteral("ORA-01476: divisor is equal to zero"),
         QStringLiteral("****** Mensagem Exibida ******\r\nDivisão por zero.\r\n\r\n"
                        "****** Mensagem Técnica ******\r\nORA-01476: divisor is equal to zero\r\n")},
        {"a shown text over several lines keeps its breaks, as CR LF", QStringLiteral("Primeira linha\nSegunda linha"),
         QStringLiteral("ORA-20001: x"),
         QStringLiteral("****** Mensagem Exibida ******\r\nPrimeira linha\r\nSegunda linha\r\n\r\n"
                        "****** Mensagem Técnica ******\r\nORA-20001: x\r\n")},
        {"before any failure: the headers around empty texts", QString(), QString(),
         QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(technicalInformation(c.shown, c.technical), c.clipboard) << c.why;
}

class UserMessageTest : public ErrorsFixture {};

TEST_F(UserMessageTest, TheDatabaseTranslatesTheMessageAndTheRawTextIsKept)
{
    const ShownFailure failure = ordinaryFailure(QStringLiteral("ORA-01476: divisor is equal to zero"));
    EXPECT_EQ(failure.shown, QStringLiteral("Divisão por zero."));
    EXPECT_EQ(failure.technical, QStringLiteral("ORA-01476: divisor is equal to zero"));
}

TEST_F(UserMessageTest, TheMessageIsBoundAsTextNotReadAsStatement)
{
    // Quotes and a parameter marker in the message stay part of the value.
    const QString message = QStringLiteral("ORA-00942: table or view does not exist ' || :1 || '");
    EXPECT_EQ(ordinaryFailure(message).shown,
              QStringLiteral("Tabela ou visão inexistente, ou sem permissão de acesso."));
}

TEST(OrdinaryFailure, AFailingLookupShowsTheOriginalMessage)
{
    const auto failingLookup = [](const QString&) -> QString {
        throw std::runtime_error("ORA-03114: not connected to ORACLE");
    };
    const ShownFailure failure = ordinaryFailure(QStringLiteral("ORA-01476: divisor is equal to zero"), failingLookup);
    EXPECT_EQ(failure.shown, QStringLiteral("ORA-01476: divisor is equal to zero"));
    EXPECT_EQ(failure.technical, QStringLiteral("ORA-01476: divisor is equal to zero"));
}

}  // namespace zorva::errors
