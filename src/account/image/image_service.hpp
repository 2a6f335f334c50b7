// Fetches the pictures that live on the server, such as banners, and asks for none of them twice.
#pragma once

#include "account/image/image_resolver.hpp"
#include "net/service/base_service.hpp"
#include "protocol/account/image.hpp"

namespace mg::account {

class ImageService : public net::BaseService<protocol::image::ImageMessage> {
public:
    explicit ImageService(net::AppService& appService);

    // Clears the running service's cache, or only the files where there is no service.
    static void ClearImageCache();

    // Fills the widget, if it still exists by then, and calls back; neither happens if there is no such picture.
    void LoadImage(std::int64_t imageId, int imageWidth, int imageHeight, Handle<RawImage> image,
                   std::function<void(std::shared_ptr<Texture>)> callback = {}, bool isForceRequest = false);
    void CancelRequest(std::int64_t imageId) { _imageResolver.CancelRequest(imageId); }
    // The server's stand-in avatar, past the cache and the queue.
    void DefaultImageRequest(int size, ImageResolver::OnBytes callback);

private:
    void RequestImage(CacheKey key, ImageResolver::OnBytes callback);

    ImageResolver _imageResolver;
};

}  // namespace mg::account
