/*
 * Each public function turns a goods type into an animation key and a sprite, and Place shows the
 * animation under the root if its key is known, or else the sprite on a picture made from a
 * template.
 */
#include "store/windows/store/store_pictures.hpp"

#include "app/resources/resource_manager.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/assets/template.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "protocol/cards/shop.hpp"

namespace mg::store {
namespace {

void Place(const std::string& animationKey, Sprite picture, SceneObject& root) {
    core::Clear(root);
    auto& resources = app::ResourceManager::Instance();
    if (resources.HasAnimation(animationKey)) {
        resources.GetAnimation(animationKey, root);
        return;
    }
    Template("store/items/picture").Instantiate<Image>(&root).sprite = picture;
}

}  // namespace

void PlaceSafePicture(protocol::shop::SafeType type, SceneObject& root) {
    // The key is the enumerator's name as EnumName gives it, while amplifications use a
    // lower-cased name behind a prefix.
    Place(std::string(EnumName(type)), app::ResourceManager::Instance().GetSafeSprite(type), root);
}

void PlaceAmplificationPicture(protocol::shop::AmplificationType type, SceneObject& root) {
    Place("amplification_" + core::ToStringLower(type), Sprite::Find("ui/amplification_" + core::ToStringLower(type)),
          root);
}

}  // namespace mg::store
