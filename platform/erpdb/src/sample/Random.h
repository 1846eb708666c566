#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zorva::erpdb::sample {

// A small seeded generator (xoshiro256**, seeded through splitmix64) whose every draw is
// defined here, so that a seed gives the same data with any compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    // A whole number in [low, high], both included.
    std::int64_t between(std::int64_t low, std::int64_t high);
    // A number in [low, high).
    double real(double low, double high);
    // True with the given probability (0..1).
    bool chance(double probability);
    // An index below count, drawn so that low indexes come up more often (a few
    // customers and products make most of the sales).
    std::size_t skewedIndex(std::size_t count);

    // An index below count (count > 0), all equally likely.
    std::size_t index(std::size_t count)
    {
        return static_cast<std::size_t>(between(0, static_cast<std::int64_t>(count) - 1));
    }

    // Fisher-Yates with this generator (std::shuffle's algorithm is left to the library).
    template <typename T>
    void shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[index(i)]);
    }

private:
    std::uint64_t m_state[4];
};

}  // namespace zorva::erpdb::sample
