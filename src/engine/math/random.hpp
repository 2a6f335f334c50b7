// The game's source of chance, which a test can seed.
#pragma once

#include <cstdint>
#include <random>

namespace mg::inline engine {

class Random {
public:
    static Random& Current();

    void Seed(std::uint32_t seed) { _generator.seed(seed); }
    // From min up to but excluding max; min if the range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    float Value() { return Range(0.f, 1.f); }
    std::mt19937& Generator() { return _generator; }

private:
    std::mt19937 _generator{std::random_device{}()};
};

}  // namespace mg::inline engine
