#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace mg::server::rules {

// Seeded chance (SplitMix64). Its whole state is one number, which is cheap to copy and to save with a battle, and it
// rolls the same with every standard library.
struct Dice {
    std::uint64_t state = 0;

    // A number from 0 to count - 1.
    std::size_t Below(std::size_t count) {
        std::uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return (bits ^ (bits >> 31)) % count;
    }

    const auto& Pick(const auto& items) { return items[Below(std::size(items))]; }

    void Shuffle(auto& items) {
        for (std::size_t left = std::size(items); left > 1; --left) std::swap(items[left - 1], items[Below(left)]);
    }

    bool operator==(const Dice&) const = default;
};

}  // namespace mg::server::rules
