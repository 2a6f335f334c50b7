/*
 * Draws numbers from a generator that belongs to the current world.
 */
#include "engine/math/random.hpp"

#include "engine/scene/world.hpp"

namespace mg::inline engine {

Random& Random::Current() {
    return World::Current().Local<Random>();
}

int Random::Range(int min, int max) {
    // The upper end is left out: 0 to 3 gives 0, 1 or 2. An empty or reversed range gives min.
    return max > min ? std::uniform_int_distribution(min, max - 1)(_generator) : min;
}

float Random::Range(float min, float max) {
    return min + (max - min) * std::uniform_real_distribution<float>()(_generator);
}

}  // namespace mg::inline engine
