#include "account/image/image_service.hpp"

#include "net/hub/app_service.hpp"

namespace mg::account {

namespace image = protocol::image;

ImageService::ImageService(net::AppService& appService)
    : BaseService(appService, "Image Service"), _imageResolver(std::bind_front(&ImageService::RequestImage, this)) {}

void ImageService::ClearImageCache() {
    const auto* hub = net::AppService::FindCurrent();
    auto* service = hub ? hub->Find<ImageService>() : nullptr;
    service ? service->_imageResolver.ClearImageCache() : FileImageCache::Clear();
}

void ImageService::LoadImage(std::int64_t imageId, int imageWidth, int imageHeight, Handle<RawImage> image,
                             std::function<void(std::shared_ptr<Texture>)> callback, bool isForceRequest) {
    _imageResolver.RequestImage({{imageId, imageWidth, imageHeight}, image, std::move(callback)}, isForceRequest);
}

void ImageService::RequestImage(CacheKey key, ImageResolver::OnBytes callback) {
    RequestWithDefaultErrorHandling(
        image::ImageRequest{.imageId = key.ImageId, .imageWidth = key.Width, .imageHeght = key.Height},
        [=](const image::ImageResponse* response) { callback(response ? response->imageData : std::nullopt); });
}

void ImageService::DefaultImageRequest(int size, ImageResolver::OnBytes callback) {
    Request(image::DefaultImageRequest{.imageType = image::SystemImageType::AVATAR, .imageSize = size},
            [=](const image::DefaultImageResponse& response) { callback(response.imageData); });
}

}  // namespace mg::account
