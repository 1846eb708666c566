#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace zorva::core {

// Where a command-line program takes a password from. A password given as an argument is
// visible to every local user in the process list, so the programs also take it from a
// file, from standard input or from an environment variable; one source at a time.
struct SecretSources {
    std::optional<std::string> argument;        // --password P (the program warns)
    std::optional<std::filesystem::path> file;  // --password-file FILE: its first line
    bool standardInput = false;                 // --password-stdin: the first line read
    const char* environmentVariable = nullptr;  // e.g. "ZORVA_PASSWORD", used when set and non-empty
};

// The password from the one source given, or nothing when none is. Throws
// std::invalid_argument naming the problem: more than one source, an unreadable file,
// nothing on standard input, an empty password, or one longer than kMaxSecretBytes.
std::optional<std::string> readSecret(const SecretSources& sources, std::istream& in);

// The longest password line a program reads.
inline constexpr std::size_t kMaxSecretBytes = 4096;

// The first line of a stream, without its line break (and a carriage return before it);
// nothing at the end of the stream. Throws std::invalid_argument when the line is longer
// than kMaxSecretBytes, having read no more than that.
std::optional<std::string> readSecretLine(std::istream& in);

// The warning a program prints when a password was given as an argument.
std::string commandLinePasswordWarning(const std::string& program);

}  // namespace zorva::core
