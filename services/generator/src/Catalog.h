#pragma once

// The contract catalog as read from its XML files (services/transport/catalog/README.md).

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorva::contracts::generator {

class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MemberDef {
    std::string name;
    std::string type;    // scalar, enumeration or complex type name, or "ArrayOf" + item
    std::string typeNs;  // namespace id of the named type (or of the array's item)
    bool nillable = false;
    std::string item;       // explicit item element name of an array
    std::string kind;       // optional, required, nillable, schemaRef; empty: the family's rule
    int flags = -1;         // registration flags given explicitly; -1: the general rules
    std::string direction;  // parameters: in (empty), inout, out
    bool secret = false;    // a credential parameter
};

struct TypeDef {
    std::string name;
    std::string ns;                  // namespace id
    std::vector<std::string> units;  // names of the units that declare it
    std::string family;              // data, retorno, paginacao, booking, record
    bool membersUnknown = false;
    std::string payload;
    std::string payloadNs;
    std::string contentClass;  // the content class's name, where the catalog states it
    std::string classes;       // "ElementClass ContentClass", where the catalog states both
    std::vector<MemberDef> members;
    std::string where;  // file, for messages
};

// An array type declared under a name of its own (not ArrayOf + item).
struct ArrayDef {
    std::string name;
    std::string ns;
    std::vector<std::string> units;
    std::string item;
    std::string itemNs;
};

struct EnumDef {
    std::string name;
    std::string ns;
    std::vector<std::string> units;
    bool valuesUnknown = false;
    // By ordinal; an empty text is a value whose name is not known (a gap before a known one).
    std::vector<std::string> values;
};

struct OperationDef {
    std::string name;
    std::string result;  // empty: no response payload
    std::string resultNs;
    std::string returnName;  // empty: the style's default
    int flags = -1;          // of the response element
    int resultFlags = -1;
    std::string resultItem;
    std::vector<MemberDef> params;
};

struct InterfaceDef {
    std::string name;
    std::string unit;
    std::string ns;  // resolved URI
    std::string style;
    std::string encoding;
    std::string soapAction;  // "{ns}" already replaced
    std::string use;         // literal (empty) or encoded
    std::string transport;   // soap (empty), http-get, http-post
    // false: only the interface is registered; operations, parameters and results take the
    // run time's defaults (no flags).
    bool registersOperations = true;
    std::vector<OperationDef> operations;
    std::string file;
};

struct Catalog {
    std::map<std::string, std::string> namespaces;  // id -> URI (bases included)
    std::vector<TypeDef> types;
    std::vector<ArrayDef> arrays;
    std::vector<EnumDef> enums;
    std::vector<InterfaceDef> interfaces;  // file name order

    const std::string& uri(const std::string& id, const std::string& where) const;
    // The units the catalog declares, in order of first mention.
    std::vector<std::string> units() const;
};

// Reads namespaces.xml, types.xml, enums.xml (when there is one) and every other .xml file
// of the folder whose root is <interface>. Throws CatalogError naming the file and the element.
Catalog readCatalog(const std::string& folder);

// The unit letters of the transport-management catalog (C N T M) and their unit names.
const std::vector<std::pair<char, std::string>>& catalogUnits();

}  // namespace zorva::contracts::generator
