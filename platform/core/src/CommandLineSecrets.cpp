#include "core/CommandLineSecrets.h"

#include <cstdlib>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>

namespace zorva::core {

std::optional<std::string> readSecretLine(std::istream& in)
{
    // Read a character at a time up to the bound: a file without line breaks (/dev/zero)
    // must not be read to its end.
    std::string line;
    std::istream::int_type c = in.get();
    if (c == std::istream::traits_type::eof())
        return std::nullopt;
    while (c != std::istream::traits_type::eof() && c != '\n') {
        if (line.size() == kMaxSecretBytes)
            throw std::invalid_argument("the password is longer than " + std::to_string(kMaxSecretBytes) +
                                        " bytes or not one line of text");
        line += static_cast<char>(c);
        c = in.get();
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::optional<std::string> readSecret(const SecretSources& sources, std::istream& in)
{
    const int given = (sources.argument ? 1 : 0) + (sources.file ? 1 : 0) + (sources.standardInput ? 1 : 0);
    if (given > 1)
        throw std::invalid_argument("give the password one way only: --password, --password-file or --password-stdin");
    std::optional<std::string> secret;
    if (sources.argument) {
        secret = sources.argument;
    } else if (sources.file) {
        std::ifstream file(*sources.file);
        if (!file)
            throw std::invalid_argument("cannot read the password file " + sources.file->string());
        secret = readSecretLine(file);
    } else if (sources.standardInput) {
        secret = readSecretLine(in);
        if (!secret)
            throw std::invalid_argument("no password on standard input");
    } else if (sources.environmentVariable) {
        const char* value = std::getenv(sources.environmentVariable);
        if (value && *value)
            secret = value;
    }
    if (secret && secret->empty())
        throw std::invalid_argument("the password is empty");
    return secret;
}

std::string commandLinePasswordWarning(const std::string& program)
{
    return program + ": warning: a password given with --password is visible to every user of this computer;"
                     " use --password-file, --password-stdin or the environment instead\n";
}

}  // namespace zorva::core
