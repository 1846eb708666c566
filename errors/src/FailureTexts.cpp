/*
 * Turns a raw failure text into what the error dialog shows. A case-sensitive marker test singles
 * out accounting posting failures, and a database function supplies the user's wording.
 * ordinaryFailure falls back to the raw text when that look-up throws, and technicalInformation
 * lays out both texts for the clipboard.
 */
#include "errors/FailureTexts.h"

#include <data/U_Datamodule_Library.h>
#include <db/Field.h>
#include <db/Query.h>

#include <QLoggingCategory>

using namespace zorva::data;

Q_LOGGING_CATEGORY(lcFailureTexts, "zorva.errors.texts")

namespace zorva::errors {

bool isAccountingPostingFailure(const QString& message)
{
    // Matches the marker anywhere in the text, so a prefix such as an error code in front of it
    // does not matter.
    return message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive);
}

QString userMessageFor(const QString& message)
{
    db::Query query(DataBaseName());
    query.SQL().SetText(QStringLiteral("select zorva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    query.ParamByName(QStringLiteral("1")).SetAsString(message);
    // Any database failure propagates to the caller; ordinaryFailure is what turns it into the
    // raw-text fallback.
    query.Open();
    return query.FieldByName(QStringLiteral("mensagem")).AsString();
}

ShownFailure ordinaryFailure(const QString& message, const std::function<QString(const QString&)>& lookUp)
{
    try {
        return {lookUp(message), message};
    } catch (const std::exception& failure) {
        qCWarning(lcFailureTexts) << "the user text of a failure could not be looked up:" << failure.what();
        return {message, message};
    }
}

QString technicalInformation(const QString& shown, const QString& technical)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString shownLines = shown;
    // First each CRLF becomes LF, then every LF becomes CRLF, so "a\r\nb\nc" turns into
    // "a\r\nb\r\nc" without doubling the pairs already there; the technical text is appended as it
    // is.
    shownLines.replace(lineBreak, QStringLiteral("\n")).replace(QLatin1Char('\n'), lineBreak);
    return QStringLiteral("****** Mensagem Exibida ******") + lineBreak + shownLines + lineBreak + lineBreak +
           QStringLiteral("****** Mensagem Técnica ******") + lineBreak + technical + lineBreak;
}

}  // namespace zorva::errors
