/*
 * Manages one named connection: the name registers the object in DatabaseRegistry, and key=value
 * parameter lines supply the login. A session is either created by Open from those parameters or
 * adopted through SetHandle; an adopted one takes precedence. Open datasets report in through
 * DataSetOpened and DataSetClosed, and Close closes all of them before dropping the session. Name
 * and parameters can change only while disconnected.
 */
#include "db/Database.h"

#include "TextLines.h"
#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "db/DatabaseRegistry.h"

#include "erpdb/Session.h"

#include <algorithm>

namespace zorva::db {

Database::Database(const QString& databaseName)
{
    SetDatabaseName(databaseName);
}

Database::~Database()
{
    Close();
    if (!m_name.isEmpty())
        DatabaseRegistry::remove(m_name, this);
}

void Database::SetDatabaseName(const QString& name)
{
    if (name == m_name)
        return;
    checkNotConnected(
        QStringLiteral("O nome do banco de dados '%1' não pode ser alterado com a conexão aberta").arg(m_name));
    // The new name is registered before the old one is removed; an empty name is never registered.
    if (!name.isEmpty())
        DatabaseRegistry::add(name, this);
    if (!m_name.isEmpty())
        DatabaseRegistry::remove(m_name, this);
    m_name = name;
}

void Database::SetParams(const QStringList& lines)
{
    checkNotConnected(
        QStringLiteral("Os parâmetros do banco de dados '%1' não podem ser alterados com a conexão aberta")
            .arg(m_name));
    m_params = lines;
}

void Database::SetParamsText(const QString& text)
{
    SetParams(detail::splitLines(text));
}

QString Database::Values(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first line whose key, the text before its first '=', matches wins; the key is not
        // trimmed. Example: "SERVER NAME=x" gives "x" for "server name", but "SERVER NAME =x" does
        // not match at all. A missing key gives an empty string.
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

erpdb::Session* Database::Handle() const
{
    return m_adopted ? m_adopted : m_own.get();
}

void Database::SetHandle(erpdb::Session* session)
{
    // Adopting the same session again does nothing. Anything else, null included, first closes the
    // datasets and drops the current sessions.
    if (session && session == m_adopted)
        return;
    Close();
    m_adopted = session;
}

void Database::SetConnected(bool connected)
{
    if (connected)
        Open();
    else
        Close();
}

void Database::Open()
{
    if (Connected())
        return;
    m_own = erpdb::Session::login(Values(QStringLiteral("SERVER NAME")).toStdString(),
                                  Values(QStringLiteral("USER NAME")).toStdString(),
                                  Values(QStringLiteral("PASSWORD")).toStdString());
    if (!m_afterConnect)
        return;
    try {
        m_afterConnect(*this);
    } catch (...) {
        // A session that could not be prepared is not used.
        Close();
        throw;
    }
}

void Database::Close()
{
    // Datasets are closed before the session they run on goes away.
    CloseDataSets();
    m_own.reset();
    m_adopted = nullptr;
}

DataSet* Database::DataSets(int index) const
{
    if (index < 0 || index >= DataSetCount())
        throw DatabaseError(QStringLiteral("Índice de conjunto de dados fora dos limites (%1)").arg(index));
    return m_dataSets[static_cast<size_t>(index)];
}

void Database::CloseDataSets()
{
    // Closing a dataset takes it off the list.
    const std::vector<DataSet*> open = m_dataSets;
    for (DataSet* dataSet : open)
        dataSet->Close();
}

erpdb::Session& Database::Session()
{
    // The connection is opened on demand, so login errors reach the caller here.
    Open();
    return *Handle();
}

void Database::DataSetOpened(DataSet* dataSet)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

// noexcept so that it can be called from a dataset's close, which must not throw.
void Database::DataSetClosed(DataSet* dataSet) noexcept
{
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet), m_dataSets.end());
}

void Database::checkNotConnected(const QString& message) const
{
    if (Connected())
        throw DatabaseError(message);
}

}  // namespace zorva::db
