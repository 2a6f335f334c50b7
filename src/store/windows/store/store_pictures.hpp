// The pictures of the store's goods: a safe's or an amplification's animated picture where the pool has one, and its
// drawn icon where it has none.
#pragma once

#include "protocol/cards/shop_fwd.hpp"

namespace mg::inline engine {
class SceneObject;
}

namespace mg::store {

// Each replaces what the root showed before.
void PlaceSafePicture(protocol::shop::SafeType type, SceneObject& root);
void PlaceAmplificationPicture(protocol::shop::AmplificationType type, SceneObject& root);

}  // namespace mg::store
