// The server's pictures, kept by id and size: decoded for this scene, and as files for later runs.
#pragma once

#include <compare>
#include <cstddef>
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

// Decoded pictures are held up to a budget, the least recently shown let go first; one that is still shown elsewhere
// lives on there, and is taken up again rather than decoded twice. No picture may be larger than a few banners.
class ImageCache {
public:
    static constexpr std::size_t kMemoryBudget = 32 << 20;   // bytes of pixels that the cache holds
    static constexpr std::size_t kLargestPicture = 8 << 20;  // bytes of pixels of one picture

    // Gives the picture; or null, with nothing kept, for bytes that are none.
    std::shared_ptr<Texture> SaveImage(CacheKey key, std::string_view bytes);
    // Null if it is not there. A file that does not decode is deleted.
    std::shared_ptr<Texture> GetImage(CacheKey key);
    // In every size.
    void DeleteImage(std::int64_t imageId);
    void Clear();

    // Of the pictures that the cache itself holds.
    std::size_t MemoryBytes() const { return _memoryBytes; }

private:
    struct Kept {
        std::weak_ptr<Texture> picture;
        std::shared_ptr<Texture> held;  // none once let go
        std::uint64_t shownAt = 0;
    };

    std::shared_ptr<Texture> Remember(CacheKey key, std::string_view bytes);
    std::shared_ptr<Texture> Hold(CacheKey key, std::shared_ptr<Texture> picture);
    void LetGo(Kept& kept);
    void Forget(std::int64_t imageId);

    std::map<CacheKey, Kept> _memoryImageCache;
    std::size_t _memoryBytes = 0;
    std::uint64_t _shows = 0;
};

}  // namespace mg::account
