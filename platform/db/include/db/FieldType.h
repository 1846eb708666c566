#pragma once

namespace zorva::db {

// The kind of a field or of a parameter's value. The database describes every Oracle
// NUMBER column as Float; Integer appears only where a value was set as an integer.
enum class FieldType { Unknown, String, Integer, Float, DateTime, Blob };

}  // namespace zorva::db
