#include "account/image/image_resolver.hpp"

#include <algorithm>

#include "engine/device/log.hpp"
#include "engine/render/raw_image.hpp"

namespace mg::account {
namespace {

// A callback that throws must not hold up the pictures behind it.
void HandleImageSpriteResolved(const ImageResolver::ImageQueueItem& item, const std::shared_ptr<Texture>& picture) {
    if (item.image) {
        item.image->texture = picture;
        item.image->color = {1, 1, 1, 1};
        item.image->preserveAspect = true;
    }
    if (item.callback) Guarded([&] { item.callback(picture); });
}

}  // namespace

void ImageResolver::RequestImage(ImageQueueItem item, bool isForceRequest) {
    if (isForceRequest) _imageCache.DeleteImage(item.key.ImageId);
    _taskQueue.push_back(std::move(item));
    ProcessQueue();
}

void ImageResolver::CancelRequest(std::int64_t imageId) {
    const auto found = std::ranges::find(_taskQueue, imageId, [](const auto& item) { return item.key.ImageId; });
    if (found != _taskQueue.end()) _taskQueue.erase(found);
}

void ImageResolver::ProcessQueue() {
    if (std::exchange(_isProcessing, true)) return;
    while (!_isWaitingForServer && !_taskQueue.empty()) {
        const ImageQueueItem item = std::move(_taskQueue.front());
        _taskQueue.pop_front();
        Guarded([&] { Resolve(item); });
    }
    _isProcessing = false;
}

void ImageResolver::Resolve(const ImageQueueItem& item) {
    if (const auto picture = _imageCache.GetImage(item.key)) return HandleImageSpriteResolved(item, picture);
    _isWaitingForServer = true;
    _requestImageDelegate(item.key, [this, item](const std::optional<std::string>& bytes) {
        const auto picture = bytes ? _imageCache.SaveImage(item.key, *bytes) : nullptr;
        if (picture) HandleImageSpriteResolved(item, picture);
        _isWaitingForServer = false;
        ProcessQueue();
    });
}

}  // namespace mg::account
