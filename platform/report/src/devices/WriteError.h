#pragma once

#include <QDir>
#include <QString>

namespace zorva::report {

// What a device tells the user when it cannot write its file: the file, then the reason.
inline QString writeError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

}  // namespace zorva::report
