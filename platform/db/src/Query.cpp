/*
 * Query runs SQL text against a database found by name in DatabaseRegistry. When the text changes,
 * sqlChanged closes the query and rebuilds the parameter list from the :names in it, keeping the
 * values of names that remain. ExecSQL prepares, binds and executes a statement. openCursor does
 * the same for a row-returning statement and keeps it, fetchRowInto appends one row per call until
 * the statement runs out, and closeCursor releases the statement and tells the database the data
 * set has closed.
 */
#include "db/Query.h"

#include "ParameterScanner.h"
#include "ValueConversion.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseRegistry.h"

#include "core/ScopeGuard.h"

#include "erpdb/Session.h"
#include "erpdb/Statement.h"

namespace zorva::db {

Query::Query() : m_sql([this] { sqlChanged(); }) {}

Query::Query(const QString& databaseName) : Query()
{
    m_databaseName = databaseName;
}

Query::~Query()
{
    Close();
}

void Query::SetDatabaseName(const QString& name)
{
    // Closing first means an open cursor is released with the database it was opened on before the
    // name changes.
    Close();
    m_databaseName = name;
}

void Query::ExecSQL()
{
    checkInactive();
    checkReady();
    db::Database& database = DatabaseRegistry::byName(m_databaseName);
    std::unique_ptr<erpdb::Statement> statement = prepare(database);
    statement->execute();
    m_rowsAffected = statement->rowsAffected();
}

std::vector<DataSet::Column> Query::openCursor()
{
    checkReady();
    db::Database& database = DatabaseRegistry::byName(m_databaseName);
    std::unique_ptr<erpdb::Statement> statement = prepare(database);
    if (!statement->isQuery())
        throw DatabaseError(withName(QStringLiteral("A instrução não retorna registros; use ExecSQL")));
    // Read once from first to last, the rows need not wait whole in the engine either.
    statement->setStreaming(ForwardOnly());
    statement->execute();

    std::vector<Column> columns;
    // The types are kept in column order because fetchRowInto converts each value with the type at
    // the same position.
    m_columnTypes.clear();
    for (int i = 0; i < statement->columnCount(); ++i) {
        const FieldType type = detail::fieldTypeOf(statement->columnType(i));
        columns.push_back({QString::fromStdString(statement->columnName(i)), type});
        m_columnTypes.push_back(type);
    }
    // The statement is stored and the database told only after execute succeeded; if anything
    // throws earlier, the query holds no statement and is not registered.
    m_statement = std::move(statement);
    m_database = &database;
    database.DataSetOpened(this);
    return columns;
}

bool Query::fetchRowInto(RowStore& rows)
{
    if (!m_statement)
        return false;
    // After the last row, or a failure, the statement is not needed any more.
    core::ScopeGuard dropStatement([this] { m_statement.reset(); });
    if (!m_statement->next())
        return false;
    for (size_t i = 0; i < m_columnTypes.size(); ++i)
        detail::appendFromDatabase(rows, m_statement->value(static_cast<int>(i)), m_columnTypes[i]);
    dropStatement.dismiss();
    return true;
}

void Query::closeCursor() noexcept
{
    m_statement.reset();
    if (m_database) {
        m_database->DataSetClosed(this);
        m_database = nullptr;
    }
}

void Query::sqlChanged()
{
    Close();
    ParamList params(detail::scanParameterNames(m_sql.Text()));
    // Values carry over by name: renaming :id to :code in the text leaves :code unbound.
    params.AssignValues(m_params);
    m_params = std::move(params);
}

// What can be checked before the database is asked for anything.
void Query::checkReady() const
{
    if (m_sql.Text().trimmed().isEmpty())
        throw DatabaseError(withName(QStringLiteral("Texto SQL vazio")));
    for (const Param& param : m_params) {
        // Parameters cleared to null pass this check; only ones never set fail it.
        if (!param.Bound())
            throw DatabaseError(withName(QStringLiteral("Parâmetro '%1' sem valor").arg(param.Name())));
    }
}

std::unique_ptr<erpdb::Statement> Query::prepare(db::Database& database)
{
    std::unique_ptr<erpdb::Statement> statement = database.Session().prepare(m_sql.Text().toStdString());
    for (const std::string& name : statement->parameterNames()) {
        // Names the prepared statement reports that the list does not hold are left unbound here.
        if (const Param* param = m_params.FindParam(QString::fromStdString(name)))
            statement->bind(name, detail::toDatabase(param->AsVariant(), param->DataType()));
    }
    return statement;
}

}  // namespace zorva::db
