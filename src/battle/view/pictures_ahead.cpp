/*
 * Gathers the sprites of whole object trees and takes one display hold for each atlas behind them.
 * The tree overload passes each sprite it finds to the sprite overload, which does the filtering.
 */
#include "battle/view/pictures_ahead.hpp"

#include "engine/animation/particle_system.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/render/display.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::battle {

void PicturesAhead::Add(Sprite sprite) {
    const Atlas* atlas = sprite.GetAtlas();
    Display* display = Display::Current();
    // The map is keyed by atlas, so fifty sprites from one atlas make a single hold, taken with
    // the first of them.
    if (!atlas || !display || _holds.contains(atlas)) return;
    _holds.emplace(atlas, display->Hold(sprite));
}

void PicturesAhead::Add(const SceneObject& tree) {
    for (const Image* image : tree.FindAllInChildren<Image>(Inactive::Include)) {
        Add(image->sprite);
        Add(image->overrideSprite);
    }
    for (const ParticleSystem* particles : tree.FindAllInChildren<ParticleSystem>(Inactive::Include)) {
        for (const Sprite sprite : particles->sprites) Add(sprite);
    }
    for (const Skeleton* skeleton : tree.FindAllInChildren<Skeleton>(Inactive::Include)) {
        for (const FigurePart& part : skeleton->GetFigure().Parts()) {
            for (const Sprite sprite : part.sprites) Add(sprite);
        }
    }
}

}  // namespace mg::battle
