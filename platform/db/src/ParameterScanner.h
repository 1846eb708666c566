#pragma once

#include <QString>
#include <QStringList>

namespace zorva::db::detail {

// The named parameters (":name") of a statement, each name once (compared without regard
// to case), spelled as at its first occurrence, in order of first occurrence. Colons inside
// '...' literals, "..." identifiers and comments, and the "::" and ":=" forms, are not
// parameters.
QStringList scanParameterNames(const QString& sql);

}  // namespace zorva::db::detail
