/*
 * Keeps pictures in two layers: decoded textures in memory within a byte budget, and their encoded
 * bytes as files in the data directory. A lookup tries memory first and then the file, whose
 * picture is decoded and put back in memory. An entry has an owning reference and a weak one, so a
 * texture let go for the budget is still found while something else uses it. _memoryBytes must
 * equal the total size of the textures held, so they are let go through LetGo, or all at once in
 * Clear.
 */
#include "account/image/image_cache.hpp"

#include <filesystem>
#include <vector>

#include "engine/device/data_directory.hpp"
#include "engine/device/log.hpp"
#include "engine/render/claimed_area.hpp"
#include "engine/render/texture.hpp"

namespace mg::account {
namespace {

namespace fs = std::filesystem;

// A file that does not exist is no error to fs::remove, so it passes silently; other failures are
// logged and not thrown.
void Delete(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    if (error) LogWarning("Cannot delete {}: {}", file.string(), error.message());
}

void DeleteFilesBeginningWith(std::string_view prefix) {
    std::error_code noDirectory;
    // The names are gathered before anything is deleted, as changing a directory while iterating
    // over it gives unspecified results. A directory that cannot be opened gives an empty list.
    const std::vector<fs::path> files(fs::directory_iterator(DataDirectory::Current().Path(), noDirectory),
                                      fs::directory_iterator());
    for (const fs::path& file : files) {
        if (file.filename().string().starts_with(prefix)) Delete(file);
    }
}

std::size_t BytesOf(const Texture& picture) {
    // Widened before multiplying, so the product is not computed in int.
    return std::size_t(picture.Size().x) * picture.Size().y * sizeof(Pixel);
}

}  // namespace

std::string FileImageCache::GetCacheImageFileName(CacheKey key) {
    return fmt::format("{}{}-{}x{}", ImageCacheFilePrefix, key.ImageId, key.Width, key.Height);
}

void FileImageCache::SaveImage(CacheKey key, std::string_view bytes) {
    const std::string name = GetCacheImageFileName(key);
    if (const auto error = DataDirectory::Current().Write(name, bytes)) {
        LogWarning("Cannot keep {}: {}", name, error.message());
    }
}

std::optional<std::string> FileImageCache::GetImage(CacheKey key) {
    return DataDirectory::Current().Read(GetCacheImageFileName(key));
}

void FileImageCache::DeleteFile(CacheKey key) {
    Delete(DataDirectory::Current().Path() / GetCacheImageFileName(key));
}

void FileImageCache::DeleteImage(std::int64_t imageId) {
    // The closing hyphen matters: without it, deleting image 12 would also delete the files of
    // image 123.
    DeleteFilesBeginningWith(fmt::format("{}{}-", ImageCacheFilePrefix, imageId));
}

void FileImageCache::Clear() {
    DeleteFilesBeginningWith(ImageCacheFilePrefix);
}

std::shared_ptr<Texture> ImageCache::Remember(CacheKey key, std::string_view bytes) {
    const std::span pixels(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Checked before decoding, as a few bytes can claim a picture of many megabytes.
    const auto area = ClaimedArea(pixels);
    auto picture = area && *area * sizeof(Pixel) <= kLargestPicture ? Texture::Decode(pixels) : nullptr;
    if (!picture) {
        LogWarning("The image {} is damaged or too large", key.ImageId);
        return nullptr;
    }
    return Hold(key, std::move(picture));
}

std::shared_ptr<Texture> ImageCache::Hold(CacheKey key, std::shared_ptr<Texture> picture) {
    Kept& kept = _memoryImageCache[key];
    // Takes the old texture's bytes off first, so showing a picture again does not count it twice.
    // A new key has an empty entry, which changes nothing.
    LetGo(kept);
    kept = {picture, picture, ++_shows};
    _memoryBytes += BytesOf(*picture);
    // Lets go of the least recently shown first: with 3, 5 and the new 9, 3 goes before 5. The new
    // one is passed over, so a picture larger than the budget stays held alone.
    while (_memoryBytes > kMemoryBudget) {
        Kept* oldest = nullptr;
        for (auto& [_, each] : _memoryImageCache) {
            if (each.held && &each != &kept && (!oldest || each.shownAt < oldest->shownAt)) oldest = &each;
        }
        if (!oldest) break;
        LetGo(*oldest);
    }
    // Entries let go but still in use elsewhere stay, so that GetImage can find them.
    std::erase_if(_memoryImageCache, [](const auto& entry) { return entry.second.picture.expired(); });
    return picture;
}

void ImageCache::LetGo(Kept& kept) {
    if (kept.held) _memoryBytes -= BytesOf(*kept.held);
    kept.held = nullptr;
}

void ImageCache::Forget(std::int64_t imageId) {
    for (auto& [key, kept] : _memoryImageCache) {
        if (key.ImageId == imageId) LetGo(kept);
    }
    std::erase_if(_memoryImageCache, [&](const auto& entry) { return entry.first.ImageId == imageId; });
}

std::shared_ptr<Texture> ImageCache::SaveImage(CacheKey key, std::string_view bytes) {
    auto picture = Remember(key, bytes);
    // Written only once it has decoded, so damaged bytes never reach the disk from here.
    if (picture) FileImageCache::SaveImage(key, bytes);
    return picture;
}

std::shared_ptr<Texture> ImageCache::GetImage(CacheKey key) {
    if (const auto found = _memoryImageCache.find(key); found != _memoryImageCache.end()) {
        // Held anew, which makes it the most recent and counts its bytes again if it had been let
        // go.
        if (auto picture = found->second.picture.lock()) return Hold(key, std::move(picture));
    }
    const auto bytes = FileImageCache::GetImage(key);
    if (!bytes) return nullptr;
    auto picture = Remember(key, *bytes);
    // A file that does not decode is deleted, so the next call finds nothing instead of failing on
    // it again.
    if (!picture) FileImageCache::DeleteFile(key);
    return picture;
}

void ImageCache::DeleteImage(std::int64_t imageId) {
    Forget(imageId);
    FileImageCache::DeleteImage(imageId);
}

void ImageCache::Clear() {
    _memoryImageCache.clear();
    _memoryBytes = 0;
    FileImageCache::Clear();
}

}  // namespace mg::account
