#include "i18n/TranslationTable.h"

#include "i18n/Components.h"
#include "i18n/Language.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QWidget>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcTranslation, "zorva.i18n.translation")

namespace zorva::i18n {
namespace {

// Names of properties that hold data rather than text, compared in lower case with each
// dotted part of a property path ("SQL.Strings" is refused because of "SQL").
const QStringList& dataPropertyNames()
{
    static const QStringList names{
        "sql",
        "fieldname",
        "fieldnames",
        "datafield",
        "datafields",
        "displayformat",
        "displayformats",
        "editformat",
        "editmask",
        "keyfield",
        "keyfields",
        "keyfieldnames",
        "listfield",
        "listfieldnames",
        "listfields",
        "lookupfield",
        "lookupkeyfields",
        "lookupresultfield",
        "indexfieldnames",
        "masterfields",
        "detailfields",
        "tablename",
        "databasename",
        "aliasname",
        "sessionname",
        "filename",
        "defaultext",
        "params",
    };
    return names;
}

QString pick(const Texts& texts, int language)
{
    const QString& text = texts[normalizeLanguage(language) - 1];
    return text.isEmpty() ? texts[0] : text;
}

// The Qt property a design property maps to on this object; empty when it has none.
QByteArray qtProperty(const QObject* object, const QObject* window, const QString& property)
{
    const QMetaObject* meta = object->metaObject();
    auto has = [meta](const char* name) { return meta->indexOfProperty(name) >= 0; };
    const QString lower = property.toLower();
    if (lower == QLatin1String("caption")) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (object == window || (widget && widget->isWindow() && widget->windowType() != Qt::Popup))
            return "windowTitle";
        if (has("text"))
            return "text";
        if (has("title"))
            return "title";
        return {};
    }
    if (lower == QLatin1String("hint"))
        return has("toolTip") ? QByteArray("toolTip") : QByteArray();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty candidate = meta->property(i);
        if (QString::fromLatin1(candidate.name()).compare(property, Qt::CaseInsensitive) == 0)
            return candidate.name();
    }
    return {};
}

}  // namespace

TranslationTable::TranslationTable(QObject* window, const QString& name) : QObject(window)
{
    setObjectName(name);
}

bool TranslationTable::isDataProperty(const QString& property)
{
    const QStringList parts = property.toLower().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (dataPropertyNames().contains(part.trimmed()))
            return true;
    return false;
}

void TranslationTable::addEntry(const QString& component, const QString& property, const Texts& texts)
{
    if (property.trimmed().isEmpty())
        throw std::invalid_argument("translation entry without a property name");
    if (isDataProperty(property))
        throw std::invalid_argument(QStringLiteral("property \"%1\" of \"%2\" names data and is never translated")
                                        .arg(property, component)
                                        .toStdString());
    m_entries[{component, property.toLower()}] = Entry{component, property, texts};
}

void TranslationTable::removeEntry(const QString& component, const QString& property)
{
    m_entries.erase({component, property.toLower()});
}

void TranslationTable::addMessageCaption(StandardText id, const Texts& texts)
{
    m_messageCaptions[id] = texts;
}

QString TranslationTable::text(const QString& component, const QString& property, int language) const
{
    const auto it = m_entries.find({component, property.toLower()});
    return it == m_entries.end() ? QString() : pick(it->second.texts, language);
}

QString TranslationTable::messageCaption(StandardText id, int language) const
{
    const auto it = m_messageCaptions.find(id);
    return it == m_messageCaptions.end() ? QString() : pick(it->second, language);
}

void TranslationTable::apply(int language)
{
    m_language = normalizeLanguage(language);
    QObject* window = parent();
    for (const auto& [key, entry] : m_entries) {
        QObject* target = nullptr;
        if (window && (entry.component.isEmpty() || entry.component == window->objectName()))
            target = window;
        else
            target = findComponent(window, entry.component);
        if (!target) {
            qCDebug(lcTranslation) << "no component" << entry.component << "in" << window;
            continue;
        }
        const QByteArray property = qtProperty(target, window, entry.property);
        if (property.isEmpty()) {
            qCWarning(lcTranslation) << target << "has no property" << entry.property;
            continue;
        }
        target->setProperty(property.constData(), pick(entry.texts, m_language));
    }
    for (const auto& [id, texts] : m_messageCaptions)
        setStandardText(id, pick(texts, m_language));
}

}  // namespace zorva::i18n
