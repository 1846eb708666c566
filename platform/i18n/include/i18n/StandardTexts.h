#pragma once

#include <QString>

#include <optional>

namespace zorva::i18n {

// Captions and button texts of the standard message boxes.
enum class StandardText {
    Warning,
    Error,
    Information,
    Confirm,
    Yes,
    No,
    OK,
    Cancel,
    Abort,
    Retry,
    Ignore,
    All,
    NoToAll,
    YesToAll,
    Help,
};

// The process-wide texts the message boxes use right now. They start as the English
// words ("Warning", "&Yes", "N&o to All", ...) and change when a translation table that
// carries message-box captions is applied (TranslationTable::apply). Not thread-safe:
// user-interface thread only, like everything that shows a window.
QString standardText(StandardText id);
void setStandardText(StandardText id, const QString& text);
// Back to the English words.
void resetStandardTexts();

// The English word that names the text in translation tables: "Warning", ..., "No to All",
// "Yes to All", "Help" (no accelerator marks). nullopt for an unknown key.
QString standardTextKey(StandardText id);
std::optional<StandardText> standardTextFromKey(const QString& key);

}  // namespace zorva::i18n
