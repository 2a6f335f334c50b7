// Serves pictures in the order in which they were asked for: from the cache, or else one at a time from the server.
#pragma once

#include <deque>
#include <functional>

#include "account/image/image_cache.hpp"
#include "engine/scene/handle.hpp"

namespace mg::inline engine {
class RawImage;
}

namespace mg::account {

class ImageResolver {
public:
    using OnBytes = std::function<void(const std::optional<std::string>&)>;
    // Must call back once, at once or later, with nothing if it failed.
    using RequestImageDelegate = std::function<void(CacheKey, OnBytes)>;

    // Without a picture, the widget stays as it is and nobody is called back. Either may be empty.
    struct ImageQueueItem {
        CacheKey key;
        Handle<RawImage> image;
        std::function<void(std::shared_ptr<Texture>)> callback;
    };

    explicit ImageResolver(RequestImageDelegate requestImage) : _requestImageDelegate(std::move(requestImage)) {}

    // A forced request first forgets that image in every size.
    void RequestImage(ImageQueueItem item, bool isForceRequest = false);
    // Drops the first item of that image that still waits for its turn.
    void CancelRequest(std::int64_t imageId);
    void ClearImageCache() { _imageCache.Clear(); }

private:
    void ProcessQueue();
    void Resolve(const ImageQueueItem& item);

    RequestImageDelegate _requestImageDelegate;
    ImageCache _imageCache;
    std::deque<ImageQueueItem> _taskQueue;
    bool _isProcessing = false;
    bool _isWaitingForServer = false;
};

}  // namespace mg::account
