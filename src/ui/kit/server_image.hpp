// A picture that is fetched from the server by its id, at the size in which it is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class RawImage;
class Texture;
}  // namespace mg::inline engine

namespace mg::ui {

// The image service, as the client provides it: World::Provide<IImageLoader>.
struct IImageLoader {
    using Callback = std::function<void(std::shared_ptr<Texture>)>;

    virtual ~IImageLoader() = default;
    // Fills the target, if it still exists by then, and calls back.
    virtual void LoadImage(std::int64_t imageId, int width, int height, Handle<RawImage> target, Callback callback,
                           bool isForceRequest) = 0;
};

class ServerImage : public Component {
public:
    // The callback is dropped if this component goes before the picture comes.
    void Init(std::int64_t imageId, std::function<void()> onBannerLoaded = {});

    Handle<RawImage> image;  // the object's own if empty
};

}  // namespace mg::ui
