/*
 * Keeps one process-wide map from case-folded database names to Database pointers, which it stores
 * but does not delete. add registers a pointer, remove drops a name only for that exact pointer,
 * find returns null for an unknown name and byName throws DatabaseError instead.
 */
#include "db/DatabaseRegistry.h"

#include "db/DatabaseError.h"

#include <QHash>

namespace zorva::db {

namespace {

// Used from the user-interface thread only, like the databases themselves.
QHash<QString, Database*>& registry()
{
    static QHash<QString, Database*> databases;
    return databases;
}

QString key(const QString& name)
{
    // Case folding puts "Main" and "MAIN" in the same slot.
    return name.toCaseFolded();
}

}  // namespace

Database* DatabaseRegistry::find(const QString& name)
{
    return registry().value(key(name), nullptr);
}

Database& DatabaseRegistry::byName(const QString& name)
{
    if (Database* database = find(name))
        return *database;
    throw DatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(name));
}

void DatabaseRegistry::add(const QString& name, Database* database)
{
    // operator[] creates an empty slot for a new name, so adding the same pointer again is
    // accepted and only a different pointer under a taken name throws.
    Database*& slot = registry()[key(name)];
    if (slot && slot != database)
        throw DatabaseError(QStringLiteral("Já existe um banco de dados com o nome '%1'").arg(name));
    slot = database;
}

void DatabaseRegistry::remove(const QString& name, Database* database) noexcept
{
    auto it = registry().find(key(name));
    // Comparing the pointer stops a database from unregistering another one that has since taken
    // its name.
    if (it != registry().end() && it.value() == database)
        registry().erase(it);
}

}  // namespace zorva::db
