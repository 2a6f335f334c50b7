/*
 * Draws an index by laying the weights end to end and finding the stretch in which a random point
 * falls.
 */
#include "core/collections/extensions.hpp"

#include <numeric>

namespace mg::core::inline Extensions {

int GetRandomWeightedIndex(std::span<const float> weights) {
    const double draw = Random::Current().Value() * std::accumulate(weights.begin(), weights.end(), 0.0);
    double passed = 0;
    for (int index = 0; const float weight : weights) {
        // For weights {1, 3} and a random value of 0.5 the draw is 2: past the stretch 0 to 1,
        // inside 1 to 4, so index 1. A zero weight has an empty stretch and is never chosen here.
        if (passed <= draw && draw < passed + weight) return index;
        passed += weight;
        ++index;
    }
    // Reached when no stretch holds the draw, as with an empty list.
    return 0;
}

}  // namespace mg::core::inline Extensions
