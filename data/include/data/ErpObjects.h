#pragma once

#include <string>
#include <vector>

namespace zorva::data {

// What the module relies on from the ERP's database: every object its statements name.
struct ErpObject {
    enum class Kind { Table, View, Routine, Role };
    std::string name;  // qualified, upper case
    Kind kind;
};

const std::vector<ErpObject>& erpObjectsUsed();

}  // namespace zorva::data
