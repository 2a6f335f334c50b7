/*
 * Asks the world's image loader for a picture that fits the target, and passes on the news of its
 * arrival.
 */
#include "ui/kit/server_image.hpp"

#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/scene/world.hpp"

namespace mg::ui {

MG_COMPONENT(ServerImage, Component, image);

void ServerImage::Init(std::int64_t imageId, std::function<void()> onBannerLoaded) {
    auto* loader = World::Current().FindLocal<IImageLoader>();
    // Without a loader the error is logged and onBannerLoaded is never called.
    if (!loader) return LogError("There is no image service to load the image {} from", imageId);

    if (!image) image = &Object().Get<RawImage>();
    // The size is read now and cut to whole numbers, so a later resize does not change the
    // request.
    const glm::ivec2 size(image->Object().Size());
    const auto arrived = Bound(this, [loaded = std::move(onBannerLoaded)](const std::shared_ptr<Texture>&) {
        if (loaded) loaded();
    });
    loader->LoadImage(imageId, size.x, size.y, image, arrived, false);
}

}  // namespace mg::ui
