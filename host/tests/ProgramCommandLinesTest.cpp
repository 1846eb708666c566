// The command line every program shares: --help and --version answer with exit 0, wrong use
// names the problem with a hint to --help and exits with 2.

#include "ProgramRun.h"

#include <gtest/gtest.h>

namespace zorva::host {

namespace {

TEST(ProgramCommandLines, HelpVersionAndWrongUseAreTheSameEverywhere)
{
    const QString version = QStringLiteral(ZORVA_VERSION);
    for (const char* name : {"zorva-host", "zorva-dialogs", "zorva-contracts", "zorva-erpdb"}) {
        SCOPED_TRACE(name);
        const QString program = QString::fromLatin1(name);
        const struct {
            QStringList args;
            int exitCode;
            QString out, err;  // what stdout starts with, what stderr holds
        } cases[] = {
            {{"--help"}, 0, QStringLiteral("Usage: ") + program + QLatin1Char(' '), QString()},
            {{"-h"}, 0, QStringLiteral("Usage: ") + program + QLatin1Char(' '), QString()},
            {{"--version"}, 0, program + QLatin1Char(' ') + version + QLatin1Char('\n'), QString()},
            {{"--frobnicate"},
             2,
             QString(),
             program + QStringLiteral(": unknown option --frobnicate\nTry '") + program +
                 QStringLiteral(" --help'.\n")},
        };
        for (const auto& c : cases) {
            const ProgramRun run = runProgram(program, c.args);
            EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << run.err.toStdString();
            EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
            EXPECT_EQ(run.err, c.err);
            if (c.out.isEmpty())
                EXPECT_EQ(run.out, QString());
        }
    }
}

// A command's own wrong use names the command, shows its usage line and the hint.
TEST(ProgramCommandLines, CommandsShareTheirHelpAndWrongUse)
{
    const struct {
        const char* program;
        const char* command;
    } cases[] = {{"zorva-dialogs", "post"}, {"zorva-contracts", "wsdl"}, {"zorva-erpdb", "summary"}};
    for (const auto& c : cases) {
        const QString program = QString::fromLatin1(c.program), command = QString::fromLatin1(c.command);
        const QString who = program + QLatin1Char(' ') + command;
        const ProgramRun help = runProgram(program, {command, QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0) << who.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("  -h, --help"))) << help.out.toStdString();
        const ProgramRun wrong = runProgram(program, {command, QStringLiteral("--frobnicate")});
        EXPECT_EQ(wrong.exitCode, 2) << who.toStdString();
        EXPECT_TRUE(wrong.err.startsWith(who + QStringLiteral(": unknown option --frobnicate\nUsage: ")))
            << wrong.err.toStdString();
        EXPECT_TRUE(wrong.err.endsWith(QStringLiteral("Try '") + who + QStringLiteral(" --help'.\n")))
            << wrong.err.toStdString();
    }
}

}  // namespace

}  // namespace zorva::host
