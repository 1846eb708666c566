#pragma once

#include "erpdb/Export.h"

#include <stdexcept>
#include <string>

namespace zorva::erpdb {

// A failure reported the way the ERP's database reports it: "ORA-nnnnn: text".
// ERP routines raise their own errors in the range 20000-20999.
class ERPDB_EXPORT OracleError : public std::runtime_error {
public:
    OracleError(int code, const std::string& text);
    int code() const { return m_code; }                 // 1476 for "ORA-01476: ..."
    const std::string& text() const { return m_text; }  // the part after "ORA-nnnnn: "

private:
    int m_code;
    std::string m_text;
};

}  // namespace zorva::erpdb
