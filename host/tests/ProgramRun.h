#pragma once

#include <QString>
#include <QStringList>

namespace zorva::host {

// One run of a program built beside the tests (bin/ of the build tree), with what it printed.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not finish normally (err says why)
    QString out, err;
};

ProgramRun runProgram(const QString& program, const QStringList& args);

}  // namespace zorva::host
