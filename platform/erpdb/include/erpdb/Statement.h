#pragma once

#include "erpdb/Export.h"
#include "erpdb/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::erpdb {

class Session;

// One Oracle statement prepared on a session: a query, a DML statement, a PL/SQL
// anonymous block or SET ROLE. Parameters are named (":name"); names match without
// regard to case and every occurrence of a name shares one value.
class ERPDB_EXPORT Statement {
public:
    virtual ~Statement();

    // Parameter names as written in the statement, upper-cased, in order of first appearance.
    virtual const std::vector<std::string>& parameterNames() const = 0;
    // The name may be written with its leading ":". An empty text is bound as null, as
    // Oracle has no empty text. Throws OracleError ORA-01036 when the statement has no
    // parameter of that name.
    virtual void bind(std::string_view name, const Value& value) = 0;
    virtual void clearBindings() = 0;

    // Runs the statement. A query reads its whole result here (the rows as they were at
    // this moment) and is then positioned before its first row; it may be run again.
    // Throws OracleError ORA-01008 when a parameter has no value.
    virtual void execute() = 0;
    // Streaming, off by default: asked for by a reader that goes once from the first row to
    // the last and wants no more than one row held. On, a query run by execute() reads its
    // rows as next() asks for them; its columns and their types are known after execute()
    // as usual, and an error on a later row comes from next(). Until the last row is passed,
    // the statement is run again or destroyed, the session keeps the read snapshot of
    // execute(): its other statements do not see commits made since, and a write of the
    // session may fail (ORA-00054). An engine that cannot stream ignores it and reads whole.
    virtual void setStreaming(bool on) { static_cast<void>(on); }
    virtual bool isQuery() const = 0;
    // Moves to the next row of a query; false when there is none.
    virtual bool next() = 0;

    virtual int columnCount() const = 0;
    // Oracle's column names: unquoted names upper-case, quoted aliases as written.
    virtual std::string columnName(int column) const = 0;
    // Table columns have their declared type; a computed column the type Oracle gives the
    // expression (SUM(...) and TO_NUMBER(NULL) a number, MAX of a date a date, TO_CHAR
    // text); one the statement does not type (a bind variable alone) takes the type of its
    // value in the first row (Text when there is none), known after execute().
    virtual ColumnType columnType(int column) const = 0;
    // The value in the current row: Null, a number (Integer or Real kind), Text, a Date
    // for Date columns, or Blob. Throws ORA-01002 when there is no current row and
    // ORA-01007 for a column number out of range. The reference holds until the next call
    // of next() or execute().
    virtual const Value& value(int column) const = 0;

    // Rows changed by the last DML statement (for a block, by all its statements).
    virtual long long rowsAffected() const = 0;
};

}  // namespace zorva::erpdb
