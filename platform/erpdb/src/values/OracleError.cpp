#include "erpdb/OracleError.h"

#include <cstdio>

namespace zorva::erpdb {
namespace {

std::string fullMessage(int code, const std::string& text)
{
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + text;
}

}  // namespace

OracleError::OracleError(int code, const std::string& text)
    : std::runtime_error(fullMessage(code, text)), m_code(code), m_text(text)
{}

}  // namespace zorva::erpdb
