// The server's pictures, kept by id and size: decoded for this scene, and as files for later runs.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mg::inline engine {
class Texture;
}

namespace mg::account {

// The size is the one that was asked for, which the picture need not have.
struct CacheKey {
    std::int64_t ImageId = 0;
    int Width = 0;
    int Height = 0;

    auto operator<=>(const CacheKey&) const = default;
};

// The server's bytes as they came, in the data directory. A file that cannot be written or deleted is only logged.
namespace FileImageCache {

constexpr std::string_view ImageCacheFilePrefix = "image-cache-";

std::string GetCacheImageFileName(CacheKey key);
void SaveImage(CacheKey key, std::string_view bytes);
std::optional<std::string> GetImage(CacheKey key);
void DeleteFile(CacheKey key);
void DeleteImage(std::int64_t imageId);
void Clear();

}  // namespace FileImageCache

class ImageCache {
public:
    // Gives the picture; or null, with nothing kept, for bytes that are none.
    std::shared_ptr<Texture> SaveImage(CacheKey key, std::string_view bytes);
    // Null if it is not there. A file that does not decode is deleted.
    std::shared_ptr<Texture> GetImage(CacheKey key);
    // In every size.
    void DeleteImage(std::int64_t imageId);
    void Clear();

private:
    std::shared_ptr<Texture> Remember(CacheKey key, std::string_view bytes);

    std::map<CacheKey, std::shared_ptr<Texture>> _memoryImageCache;
};

}  // namespace mg::account
