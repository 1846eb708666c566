#pragma once

// Values of members, parameters and results as JSON: keys are member and parameter names,
// decimals and dates are strings, 64-bit integers are numbers (strings are accepted too),
// enumerations are their value texts, stream bodies base64, null is nil and an omitted
// member is not specified.

#include "soap/Field.h"

#include <QJsonObject>
#include <QJsonValue>

namespace zorva::soap {

// Sets each named parameter; throws SoapError naming the path of a key the operation or
// type does not have, or a value that does not fit its declared type.
void argumentsFromJson(Arguments& arguments, const QJsonObject& json);

// The specified members (keys in name order, as JSON objects keep them); unknown elements
// under "#unknown".
QJsonObject objectToJson(Remotable& object, const TypeInfo& declared);
QJsonValue fieldToJson(Field& field);
// What a call returned: its result as fieldToJson gives it or, when the operation has in-out
// or out parameters, an object with the result under "return" and each returned parameter
// under its name.
QJsonValue callResultToJson(Field& result, Arguments& arguments);

}  // namespace zorva::soap
