/*
 * Implements the xoshiro256** generator named in the header. splitmix64 spreads one 64-bit seed
 * over four state words, and next() advances that state. between, real, chance and skewedIndex all
 * turn next() draws into their ranges, so every value depends only on the seed and how many draws
 * came before it.
 */
#include "sample/Random.h"

namespace zorva::erpdb::sample {
namespace {

std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed)
{
    // Each splitmix64 call advances the local seed copy, so the four words come from four
    // successive steps.
    for (auto& word : m_state)
        word = splitmix64(seed);
}

std::uint64_t Random::next()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

std::int64_t Random::between(std::int64_t low, std::int64_t high)
{
    if (high <= low)
        return low;
    // Example: low 3 and high 5 give span 3. limit is the largest multiple of 3 not above
    // UINT64_MAX, and draws at or above it are drawn again, so draw % 3 favours no remainder.
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = next();
    while (span != 0 && draw >= limit)
        draw = next();
    return low + static_cast<std::int64_t>(span == 0 ? draw : draw % span);
}

double Random::real(double low, double high)
{
    // 53 random bits make a double in [0, 1).
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

bool Random::chance(double probability)
{
    return real(0.0, 1.0) < probability;
}

std::size_t Random::skewedIndex(std::size_t count)
{
    const double u = real(0.0, 1.0);
    // Squaring pushes u toward 0. With count 10, any u below about 0.316 gives index 0, which is
    // nearly a third of draws.
    const auto index = static_cast<std::size_t>(u * u * static_cast<double>(count));
    return index < count ? index : count - 1;
}

}  // namespace zorva::erpdb::sample
