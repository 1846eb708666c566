#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <stdexcept>

namespace zorva::billing {

// A row that cannot become a payload. The message names the column and what it expects;
// it never quotes the value, since a row may carry the bank agreement's API secret.
class PayloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The boleto registration payload built from one record through the field map, which must
// be built (std::logic_error otherwise; see ScopedFieldMap).
//
// row: column name -> value. An entry with a dataset column takes that column's value; the
// lists keyed by the payload's field name (Cedente, Conta, Convenio) take the column named
// like the field. Left out of the payload: entries without a column, columns the row lacks
// or holds as null, and columns the map does not name.
//
// The payload is one flat object keyed by the service's field names, which carry their
// group in their prefix (Cedente..., Sacado..., Titulo..., Conta..., Convenio...).
// Each value is written by its entry's kind:
//   tpString, tpDate, tpDateTime  a JSON text, written as given (dates keep the record's form),
//               or a number below 2^53 either way, written as its text (341 -> "341",
//               12.5 -> "12.5", never an exponent)
//   tpMoney     a number, or a text such as "1234.5"; written as the text "1234.50": two
//               decimals rounded half away from zero on the decimal value, "." whatever
//               the locale; at most 90071992547409.91 either way (2^53 - 1 cents, exact
//               as a double on the receiving side)
//   tpInteger   a whole number of at most 2^53 - 1 either way, or a text of one ("-42");
//               written as a number
//   tpNumeric   a number, written as given
//   tpBoolean   true or false
// Anything else throws PayloadError.
QJsonObject bankSlipPayload(const QJsonObject& row);
// The same from the row as JSON text; text that is not a JSON object throws PayloadError.
QJsonObject bankSlipPayload(const QByteArray& rowJson);

}  // namespace zorva::billing
