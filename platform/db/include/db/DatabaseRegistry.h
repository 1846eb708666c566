#pragma once

#include <QString>

namespace zorva::db {

class Database;

// The process-wide table of databases by name ("Data_Base"), through which queries find
// their connection. Databases enter and leave it themselves (Database::SetDatabaseName and
// destruction). Names are compared without regard to case.
class DatabaseRegistry {
public:
    static Database* find(const QString& name);    // null when there is none
    static Database& byName(const QString& name);  // throws DatabaseError naming it

    // Throws DatabaseError when another database holds the name.
    static void add(const QString& name, Database* database);
    static void remove(const QString& name, Database* database) noexcept;
};

}  // namespace zorva::db
