// The pictures that a battle may show, read while it opens and kept until it ends.
#pragma once

#include <map>
#include <memory>

#include "engine/assets/sprite.hpp"

namespace mg::inline engine {
class SceneObject;
}

namespace mg::battle {

// A picture shown small is made from its atlas's pixels, and an atlas that has not been drawn for a while is let go.
// Without a hold, the first blow, badge or face of a kind would read a whole atlas from its file mid-battle, and so
// would the next one after a quiet spell. Without a display there is nothing to hold.
class PicturesAhead {
public:
    void Add(Sprite sprite);
    // Every picture in the tree, shown or not: images, particles, and each skin of a figure.
    void Add(const SceneObject& tree);

    // Atlases held.
    int Count() const { return static_cast<int>(_holds.size()); }

private:
    std::map<const Atlas*, std::shared_ptr<const void>> _holds;
};

}  // namespace mg::battle
