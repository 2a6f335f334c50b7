#pragma once

#include <memory>

#include "engine/render/graphic.hpp"

namespace mg::inline engine {

class Texture;

// Shows a picture that is not among the assets, such as a download or a snapshot. Without one it shows nothing.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    bool preserveAspect = false;

    void Draw(Painter& painter) const override;
    Vec2 PreferredSize(float width = 0) const override;
};

}  // namespace mg::inline engine
