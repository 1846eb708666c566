#include "PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <charconv>

namespace zorva::erpdb {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
// Work factor of new hashes; stored with each hash, so it can be raised later.
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    // One block of PBKDF2 (RFC 8018) is enough: the digest is as long as SHA-256's output.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < t.size(); ++j)
            t[j] = static_cast<char>(t[j] ^ u[j]);
    }
    return t.left(kDigestBytes);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    auto* generator = QRandomGenerator::system();
    for (char& byte : bytes)
        byte = static_cast<char>(generator->bounded(256));
    return bytes;
}

QByteArray toBytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PasswordHash hashPassword(std::string_view password)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray digest = pbkdf2(toBytes(password), salt, kIterations);
    return {std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + digest.toHex().toStdString(),
            salt.toHex().toStdString()};
}

bool verifyPassword(std::string_view password, const PasswordHash& stored)
{
    const std::string_view hash = stored.hash;
    const auto first = hash.find('$');
    const auto second = hash.find('$', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos || hash.substr(0, first) != kScheme)
        return false;
    int iterations = 0;
    const auto countText = hash.substr(first + 1, second - first - 1);
    const auto [ptr, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), iterations);
    if (ec != std::errc() || ptr != countText.data() + countText.size() || iterations < 1)
        return false;
    const QByteArray expected = QByteArray::fromHex(toBytes(hash.substr(second + 1)));
    const QByteArray actual = pbkdf2(toBytes(password), QByteArray::fromHex(toBytes(stored.salt)), iterations);
    if (expected.size() != actual.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return difference == 0;
}

std::string randomPassword(int length, std::string_view alphabet)
{
    std::string password;
    auto* generator = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        password += alphabet[generator->bounded(static_cast<quint32>(alphabet.size()))];
    return password;
}

}  // namespace zorva::erpdb
