/*
 * Looks sprites up by name in the art index of their folder and returns handles to the data kept
 * there, or the empty handle where nothing matches.
 */
#include "engine/assets/sprite.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/art_index.hpp"

namespace mg::inline engine {
namespace {

const auto& SpritesBeside(std::string_view name) {
    // Both "icons/spell_fire" and the prefix "icons/spell_" lead to the folder "icons". Without a
    // slash, the whole name is taken as the folder.
    return ArtIndex::Of(name.substr(0, name.rfind('/'))).sprites;
}

}  // namespace

const SpriteData Sprite::kEmpty;

Sprite Sprite::Find(std::string_view name) {
    const auto& sprites = SpritesBeside(name);
    const auto found = sprites.find(name);
    return found == sprites.end() ? Sprite() : Sprite(found->second);
}

Sprite Sprite::Parse(std::string_view name) {
    const Sprite sprite = Find(name);
    if (!sprite && !name.empty()) throw std::invalid_argument(fmt::format("unknown sprite \"{}\"", name));
    return sprite;
}

std::vector<Sprite> Sprite::WithPrefix(std::string_view prefix) {
    std::vector<Sprite> found;
    for (const auto& [name, data] : SpritesBeside(prefix)) {
        if (name.starts_with(prefix)) found.emplace_back(data);
    }
    return found;
}

std::string_view Sprite::ShortName() const {
    // The cut is made on a view, because substr on the string would return a temporary that dies
    // here. Without a slash, npos + 1 wraps to 0 and keeps the whole name.
    return std::string_view(Name()).substr(Name().rfind('/') + 1);
}

}  // namespace mg::inline engine
