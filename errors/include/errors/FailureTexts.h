#pragma once

#include <QString>

#include <functional>

// What the error dialog decides and shows, without the dialog: which way a failure goes,
// the text the user reads and what "Copiar informações técnicas" puts on the clipboard.
namespace zorva::errors {

// On-line accounting posting marks its failures with "CTB_ONLINE", in upper case,
// anywhere in the message (also at its first character).
bool isAccountingPostingFailure(const QString& message);

// What the dialog shows for an ordinary failure and the technical text it keeps.
struct ShownFailure {
    QString shown;      // the user text
    QString technical;  // the raw message
};

// The database's user text for `message` (zorva.pkg_erro.mensagem_erro, the message bound
// as a string parameter; null gives ""). Throws what the database throws.
QString userMessageFor(const QString& message);

// The user text through `lookUp`. When the lookup itself fails (connection lost, the
// function missing or raising), the user sees the original message instead, so that the
// failure is not lost, and the technical text stays the message being reported.
ShownFailure ordinaryFailure(const QString& message,
                             const std::function<QString(const QString&)>& lookUp = userMessageFor);

// The clipboard text of the technical information: five lines, each ended by CR LF; the
// shown text keeps its own line breaks, as CR LF.
QString technicalInformation(const QString& shown, const QString& technical);

}  // namespace zorva::errors
