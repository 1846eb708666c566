#include "i18n/LangDispatcher.h"

#include "i18n/Language.h"
#include "i18n/TranslationTable.h"

namespace zorva::i18n {

LangDispatcher::LangDispatcher(QObject* parent, const QString& name) : QObject(parent)
{
    setObjectName(name);
}

QString LangDispatcher::activeLanguageName() const
{
    return languageName(m_language);
}

QStringList LangDispatcher::languageNames() const
{
    return i18n::languageNames();
}

void LangDispatcher::setActiveLanguage(int language)
{
    const int normalized = normalizeLanguage(language);
    const bool changed = normalized != m_language;
    m_language = normalized;
    for (TranslationTable* table : tables())
        table->apply(m_language);
    if (changed)
        emit activeLanguageChanged(m_language);
}

void LangDispatcher::bind(TranslationTable* table)
{
    if (!table)
        return;
    if (!tables().contains(table)) {
        m_tables.append(table);
        connect(table, &QObject::destroyed, this,
                [this] { m_tables.removeIf([](const QPointer<TranslationTable>& p) { return p.isNull(); }); });
    }
    table->apply(m_language);
}

void LangDispatcher::unbind(TranslationTable* table)
{
    m_tables.removeIf([table](const QPointer<TranslationTable>& p) { return p.isNull() || p == table; });
    if (table)
        disconnect(table, &QObject::destroyed, this, nullptr);
}

QList<TranslationTable*> LangDispatcher::tables() const
{
    QList<TranslationTable*> live;
    for (const QPointer<TranslationTable>& table : m_tables)
        if (table)
            live.append(table);
    return live;
}

}  // namespace zorva::i18n
