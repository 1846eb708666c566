#pragma once

#include <string>
#include <string_view>

namespace zorva::erpdb {

// A password as the database keeps it: a PBKDF2-HMAC-SHA256 digest with a random salt.
struct PasswordHash {
    std::string hash;  // "pbkdf2-sha256$<iterations>$<hex digest>"
    std::string salt;  // hex
};

PasswordHash hashPassword(std::string_view password);
// Compares in constant time; false for a malformed stored hash.
bool verifyPassword(std::string_view password, const PasswordHash& stored);

// A password drawn from the operating system's secure random source.
std::string randomPassword(int length, std::string_view alphabet);

}  // namespace zorva::erpdb
