#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zorva::erpdb {
class Session;
}

namespace zorva::db {

class DataSet;

// A connection to the ERP database, found by queries through its database name.
//
// It either runs on a session handed to it (SetHandle: the host's session, used as the
// host prepared it and never destroyed here) or, when a query needs it while it has none,
// logs in by itself with the parameters "SERVER NAME" (the database folder), "USER NAME"
// and "PASSWORD", then runs the after-connect handler to prepare the new session.
class Database {
public:
    Database() = default;
    explicit Database(const QString& databaseName);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // Closes the connection and removes the name from the registry.
    ~Database();

    const QString& DatabaseName() const { return m_name; }
    // Registers the database under `name` (no two databases share a name, compared without
    // regard to case). Not while connected.
    void SetDatabaseName(const QString& name);

    // Connection parameters, one "NAME=VALUE" line each. They cannot change while connected.
    const QStringList& Params() const { return m_params; }
    void SetParams(const QStringList& lines);
    // Splits at every line break (CR, LF or CR LF); a final line break adds no empty line.
    void SetParamsText(const QString& text);
    // The text after the first "=" of the first line whose name (the text before the first
    // "=") is `name`, compared without regard to case; empty when there is no such line.
    QString Values(const QString& name) const;

    // The session in use (adopted or its own); null while closed.
    erpdb::Session* Handle() const;
    // Adopts a session: closes what is open, then runs on `session` as it is (no after-connect
    // handler). Null detaches. The session must outlive its use here.
    void SetHandle(erpdb::Session* session);
    // True while running on an adopted session.
    bool HandleShared() const { return m_adopted != nullptr; }

    bool Connected() const { return Handle() != nullptr; }
    void SetConnected(bool connected);
    // Logs in by itself unless connected. A failure of the login or of the after-connect
    // handler leaves the database closed and reaches the caller.
    void Open();
    // Closes every dataset open on it, then ends its own session (an adopted one is only let go).
    void Close();
    // Runs after each login of its own, before the statement that needed the connection.
    void SetAfterConnect(std::function<void(Database&)> handler) { m_afterConnect = std::move(handler); }

    // The datasets open on this database.
    int DataSetCount() const { return static_cast<int>(m_dataSets.size()); }
    DataSet* DataSets(int index) const;
    void CloseDataSets();

    // The session for a statement: the current one, or a login of its own when closed.
    erpdb::Session& Session();

    // Kept up to date by the datasets as they open and close on it.
    void DataSetOpened(DataSet* dataSet);
    void DataSetClosed(DataSet* dataSet) noexcept;

private:
    void checkNotConnected(const QString& message) const;

    QString m_name;
    QStringList m_params;
    erpdb::Session* m_adopted = nullptr;
    std::unique_ptr<erpdb::Session> m_own;
    std::function<void(Database&)> m_afterConnect;
    std::vector<DataSet*> m_dataSets;
};

}  // namespace zorva::db
