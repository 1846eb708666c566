#pragma once

// The contract catalog as read from its XML files (services/transport/catalog/README.md).

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace contracts {

class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MemberDef {
    std::string name;
    std::string type;   // scalar, enumeration or complex type name, or "ArrayOf" + item
    std::string typeNs; // namespace id of the named type (or of the array's item)
    bool nillable = false;
    std::string item;   // explicit item element name of an array
};

struct TypeDef {
    std::string name;
    std::string ns; // namespace id
    std::string units;
    std::string family; // data, retorno, paginacao, booking
    bool membersUnknown = false;
    std::string payload;
    std::string payloadNs;
    std::vector<MemberDef> members;
    std::string where; // file, for messages
};

struct EnumDef {
    std::string name;
    std::string ns;
    std::string units;
    bool valuesUnknown = false;
    std::vector<std::string> values;
};

struct OperationDef {
    std::string name;
    std::string result;
    std::string resultNs;
    std::vector<MemberDef> params;
};

struct InterfaceDef {
    std::string name;
    std::string unit;
    std::string ns; // resolved URI
    std::string style;
    std::string encoding;
    std::string soapAction; // "{ns}" already replaced
    std::vector<OperationDef> operations;
    std::string file;
};

struct Catalog {
    std::map<std::string, std::string> namespaces; // id -> URI (bases included)
    std::vector<TypeDef> types;
    std::vector<EnumDef> enums;
    std::vector<InterfaceDef> interfaces; // file name order

    const std::string& uri(const std::string& id, const std::string& where) const;
};

// Reads namespaces.xml, types.xml, enums.xml and every other .xml file of the folder whose
// root is <interface>. Throws CatalogError naming the file and the element.
Catalog readCatalog(const std::string& folder);

// The unit letters of the catalog (C N T M) and their unit names.
const std::vector<std::pair<char, std::string>>& catalogUnits();

} // namespace contracts
