#pragma once

#include <string>
#include <string_view>

namespace zorva::erpdb {

// Upper case of the ASCII letters only, whatever the process locale: names, keywords and
// units of the database are ASCII, and the bytes of UTF-8 text pass unchanged.
constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

// Lower case likewise: PostgreSQL's form of Oracle's unquoted names.
inline std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

}  // namespace zorva::erpdb
