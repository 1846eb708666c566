/*
 * Fills a server's new ERP from an embedded SQLite database. copyTables opens the embedded
 * database and switches to zorva_owner. For each schema except SYSTEM it streams every table
 * through COPY in the order the DDL creates them, writing each value in COPY's text format. It
 * then moves the serial sequence of zorva_fis.lancamento_contabil past the copied ids, returns to
 * the login role, and creates a login role for each embedded user the server lacks.
 */
#include "PgSampleCopy.h"
#include "AsciiCase.h"
#include "PgConnection.h"
#include "erp/Connection.h"
#include "erp/Schema.h"

#include <sqlite3.h>

namespace zorva::erpdb::pg {
namespace {

// The tables of one schema, in the order their DDL creates them (parents before children).
std::vector<std::string> tablesOf(const SchemaDefinition& schema)
{
    constexpr std::string_view kCreate = "CREATE TABLE ";
    std::vector<std::string> tables;
    // Only statements starting with "CREATE TABLE " count, and the name is the word after that
    // prefix, up to the next space.
    for (const std::string& ddl : schema.ddl)
        if (ddl.starts_with(kCreate))
            tables.push_back(ddl.substr(kCreate.size(), ddl.find(' ', kCreate.size()) - kCreate.size()));
    return tables;
}

// One value in COPY's text format.
void appendCopyValue(std::string& line, sqlite3_stmt* row, int column)
{
    const int type = sqlite3_column_type(row, column);
    if (type == SQLITE_NULL) {
        line += "\\N";
        return;
    }
    const char* declared = sqlite3_column_decltype(row, column);
    const std::string declaredType = upperAscii(declared ? declared : "");
    // This check comes before the storage class: a column whose declared type contains DATE is
    // read as a double and sent as timestamp text.
    if (declaredType.find("DATE") != std::string::npos) {
        line += timestampText(DateTime{sqlite3_column_double(row, column)});
        return;
    }
    if (type == SQLITE_BLOB) {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
        static const char* digits = "0123456789abcdef";
        // COPY's text format removes one level of backslashes, so the doubled backslash reaches
        // bytea as its hex prefix. Each byte then becomes two lower-case hex digits, so 0xAB gives
        // ab.
        line += "\\\\x";
        for (int i = 0, n = sqlite3_column_bytes(row, column); i < n; ++i) {
            line += digits[bytes[i] >> 4];
            line += digits[bytes[i] & 15];
        }
        return;
    }
    // Numbers and text both come through sqlite's text conversion. Backslash, tab, newline and
    // carriage return are escaped because COPY's text format uses them as escape, column and row
    // markers.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += *c;
        }
    }
}

void copyTable(sqlite3* db, PgConnection& server, const std::string& schema, const std::string& table)
{
    StatementHandle rows(db, "SELECT * FROM " + schema + "." + table);
    sqlite3_stmt* row = rows.get();
    const int columns = sqlite3_column_count(row);
    std::string columnList;
    for (int c = 0; c < columns; ++c)
        columnList += (c ? ", " : "") + lowerAscii(sqlite3_column_name(row, c));
    PGconn* conn = server.get();
    const PgResult started(
        PQexec(conn,
               ("COPY " + lowerAscii(schema) + "." + lowerAscii(table) + " (" + columnList + ") FROM STDIN").c_str()),
        PQclear);
    // The server must answer COPY FROM STDIN by entering copy-in mode; any other result is an
    // error and is mapped.
    if (PQresultStatus(started.get()) != PGRES_COPY_IN)
        throw oracleErrorOf(conn, started.get());
    std::string chunk;
    const auto flush = [&] {
        if (PQputCopyData(conn, chunk.data(), static_cast<int>(chunk.size())) != 1)
            throw OracleError(3113, "end-of-file on communication channel");
        chunk.clear();
    };
    while (rows.step()) {
        for (int c = 0; c < columns; ++c) {
            if (c)
                chunk += '\t';
            appendCopyValue(chunk, row, c);
        }
        chunk += '\n';
        // Data is sent in pieces of just over 1 MiB (1 << 20 = 1048576 bytes), each ending at a
        // row boundary, which bounds memory for large tables.
        if (chunk.size() > (1 << 20))
            flush();
    }
    // Sends whatever remains, which may be nothing.
    flush();
    if (PQputCopyEnd(conn, nullptr) != 1)
        throw OracleError(3113, "end-of-file on communication channel");
    // After the end marker, the next result is COPY's own outcome, where constraint and conversion
    // errors appear.
    const PgResult result(PQgetResult(conn), PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw oracleErrorOf(conn, result.get());
    // Results are drained down to the final null so that the connection can take its next command.
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
}

void createUsers(sqlite3* db, PgConnection& server)
{
    StatementHandle users(db, "SELECT USERNAME FROM main.DBA_USERS ORDER BY USERNAME");
    while (users.step()) {
        // Each name is lower-cased and checked against pg_roles first, so an existing role is left
        // alone.
        const std::string name = lowerAscii(reinterpret_cast<const char*>(sqlite3_column_text(users.get(), 0)));
        const PgResult known = server.exec("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1", {name});
        if (PQntuples(known.get()) == 0)
            server.run("CREATE ROLE " + quotedIdentifier(server.get(), name) + " LOGIN NOINHERIT IN ROLE zorva_user");
    }
}

}  // namespace

void copyTables(const std::filesystem::path& folder, PgConnection& server)
{
    const Connection embedded = Connection::openFolder(folder);
    // Tables are written as zorva_owner. The role is reset before the roles are created, so they
    // are created under the login's own rights.
    server.run("SET ROLE zorva_owner");
    for (const SchemaDefinition& schema : erpSchemas()) {
        if (schema.name == "SYSTEM")
            continue;
        for (const std::string& table : tablesOf(schema))
            copyTable(embedded.get(), server, schema.name, table);
    }
    // setval with is_called false makes the next nextval return max + 1; an empty table gives 1.
    server.run("SELECT pg_catalog.setval(pg_catalog.pg_get_serial_sequence('zorva_fis.lancamento_contabil',"
               " 'id_lancamento'), coalesce(max(id_lancamento), 0) + 1, false) FROM zorva_fis.lancamento_contabil");
    server.run("RESET ROLE");
    createUsers(embedded.get(), server);
}

}  // namespace zorva::erpdb::pg
