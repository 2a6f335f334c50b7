#include "engine/render/texture_cache.hpp"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

#include "engine/assets/asset_files.hpp"
#include "engine/device/log.hpp"

namespace mg::inline engine {
namespace {

constexpr int kPageSide = 2048;
// Most screens fill a few hundred rows of glyphs, and every row is held twice, here and in the window. So the first
// page is half a square, and the next ones whole. Smaller pages would spread a screen's labels over more draw calls.
constexpr int kFirstPageHeight = 1024;
// Of pages kPageSide wide.
constexpr int kUsualRowLimit = 3 * kPageSide;
constexpr int kShelfStep = 8;
// An atlas that has not been drawn for this many frames is let go, and read again if it is wanted.
constexpr std::uint64_t kAtlasFramesUnused = 60;

Bitmap LoadAtlas(const Atlas& atlas) {
    auto pixels = Bitmap::Load(AssetPath(atlas.file));
    if (pixels && pixels->Size() == atlas.size) return std::move(*pixels);
    LogError("Cannot read the picture {}", atlas.file);
    return Bitmap(atlas.size);
}

// With its edge pixels repeated outward, so that filtering never reaches a neighbour on the page.
Bitmap WithApron(const Bitmap& pixels) {
    const glm::ivec2 size = pixels.Size();
    Bitmap result(size + 2);
    for (int y = -1; y <= size.y; ++y) {
        const Pixel* row = &pixels.At(0, std::clamp(y, 0, size.y - 1));
        result.At(0, y + 1) = row[0];
        std::copy_n(row, size.x, &result.At(1, y + 1));
        result.At(size.x + 1, y + 1) = row[size.x - 1];
    }
    return result;
}

}  // namespace

std::size_t TextureCache::KeyHash::operator()(const Key& key) const {
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15;
    return (key.source * kMix + key.part) * kMix + key.variant;
}

TextureRegion TextureCache::RegionOf(Sprite sprite) {
    const Atlas* atlas = sprite.GetAtlas();
    if (!atlas) return {};
    AtlasUse& use = _atlases[atlas];
    if (!use.texture) {
        use.texture = std::make_shared<Texture>(
            atlas->size, [atlas] { return LoadAtlas(*atlas); }, Texture::Remake::AtWill);
    }
    use.lastFrame = _frame;
    return {use.texture.get(), sprite.Rect()};
}

std::shared_ptr<const void> TextureCache::Hold(Sprite sprite) {
    const Atlas* atlas = sprite.GetAtlas();
    if (!atlas) return nullptr;
    const bool known = _atlases.contains(atlas);
    AtlasUse& use = _atlases[atlas];
    if (!known) {
        RegionOf(sprite);
        use.texture->MakeAhead();
    }
    std::shared_ptr<const void> hold = use.hold.lock();
    if (!hold) use.hold = hold = std::make_shared<char>();
    return hold;
}

void TextureCache::WillDraw(const TextureRegion& region) {
    if (_readAhead && region.texture) region.texture->MakeAhead();
}

TextureRegion TextureCache::White() {
    if (!_white.texture) _white = Add({}, Bitmap({1, 1}, {255, 255, 255, 255})).region;
    return _white;
}

TextureRegion TextureCache::Variant(TextureRegion region, int halvings, bool grey) {
    const PixelRect rect = region.rect;
    std::uint64_t part = 0;
    for (const int value : {rect.x, rect.y, rect.width, rect.height})
        part = part << 16 | static_cast<std::uint16_t>(value);
    const Key key{region.texture->Id(), part, static_cast<std::uint64_t>(halvings * 2 + grey)};
    if (const Picture* known = Find(key)) return known->region;

    const auto source =
        std::ranges::find_if(_atlases, [&](const auto& entry) { return entry.second.texture.get() == region.texture; });
    if (source != _atlases.end()) source->second.lastCopied = _frame;
    Bitmap pixels = region.texture->Pixels().Reduced(rect, 1 << halvings);
    if (grey) pixels.Desaturate();
    return Add(key, pixels).region;
}

const TextureCache::Picture* TextureCache::Find(const Key& key) const {
    const auto found = _pictures.find(key);
    return found == _pictures.end() ? nullptr : &found->second;
}

const TextureCache::Picture& TextureCache::Add(const Key& key, const Bitmap& pixels, glm::ivec2 corner) {
    Picture& picture = _pictures[key];
    if (pixels.Pixels().empty()) return picture;

    const Bitmap padded = WithApron(pixels);
    Shelf& shelf = FindRoom(padded.Size());
    shelf.page->Write(shelf.next, padded);
    picture = {{shelf.page, {shelf.next.x + 1, shelf.next.y + 1, pixels.Size().x, pixels.Size().y}}, corner};
    shelf.next.x += padded.Size().x;
    return picture;
}

bool TextureCache::Trim() {
    // A backdrop of the last screen would otherwise stay in the window's memory for good.
    const std::size_t unused = std::erase_if(_atlases, [&](const auto& entry) {
        return entry.second.lastFrame + kAtlasFramesUnused < _frame && entry.second.hold.expired();
    });
    const bool letGo = unused > 0;
    if (_windowKeepsCopies) {
        for (auto& [atlas, use] : _atlases) {
            if (use.hold.expired() && use.lastCopied + kAtlasFramesUnused < _frame) use.texture->LetGo();
        }
    }
    ++_frame;

    int rows = 0;
    for (const auto& page : _pages) rows += page->Size().y * page->Size().x / kPageSide;
    // A screen that needs more pages than usual all by itself must not start afresh in every frame.
    if (std::exchange(_justTrimmed, false)) _rowLimit = rows + kPageSide;
    // The pictures made for a screen that has gone would stay on the pages until they piled up. Once its atlases go,
    // the pages start afresh, and the next frame makes again what the screens still shown need.
    const bool screenGone = letGo && _pages.size() > 1;
    if (!screenGone && rows <= std::max(_rowLimit, kUsualRowLimit)) return letGo;

    TextureCache fresh;
    fresh._atlases = std::move(_atlases);
    fresh._frame = _frame;
    fresh._readAhead = _readAhead;
    fresh._windowKeepsCopies = _windowKeepsCopies;
    fresh._justTrimmed = true;
    *this = std::move(fresh);
    return letGo;
}

TextureCache::Shelf& TextureCache::FindRoom(glm::ivec2 size) {
    if (size.x > kPageSide || size.y > kPageSide / 2) return _shelves.emplace_back(Shelf{&NewPage(size), {}, 0});

    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    const auto fits = [&](const Shelf& shelf) { return shelf.height == height && shelf.next.x + size.x <= kPageSide; };
    if (const auto shelf = std::ranges::find_if(_shelves, fits); shelf != _shelves.end()) return *shelf;

    if (!_openPage || _openPageTop + height > _openPage->Size().y) {
        int pageHeight = _openPage ? std::min(kPageSide, _openPage->Size().y * 2) : kFirstPageHeight;
        while (pageHeight < height) pageHeight *= 2;
        _openPage = &NewPage({kPageSide, pageHeight});
        _openPageTop = 0;
    }
    return _shelves.emplace_back(Shelf{_openPage, {0, std::exchange(_openPageTop, _openPageTop + height)}, height});
}

Texture& TextureCache::NewPage(glm::ivec2 size) {
    return *_pages.emplace_back(std::make_shared<Texture>(Bitmap(size)));
}

}  // namespace mg::inline engine
