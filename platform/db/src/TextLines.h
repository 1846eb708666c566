#pragma once

#include <QString>
#include <QStringList>

namespace zorva::db::detail {

// A text as lines, split at every line break (CR, LF or CR LF); a text that ends with a
// line break has no empty line after it.
QStringList splitLines(const QString& text);

}  // namespace zorva::db::detail
