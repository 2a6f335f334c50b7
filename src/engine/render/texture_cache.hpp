#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/render/texture.hpp"

namespace mg::inline engine {

// The textures that drawing needs: the baked atlases, and shared pages for the pictures made while playing (glyphs,
// grey sprites, and sprites shown so small that filtering alone would leave them ragged).
class TextureCache {
public:
    // Names a made picture: what it was made from, which part of that, and how.
    struct Key {
        std::uint64_t source = 0, part = 0, variant = 0;

        bool operator==(const Key&) const = default;
    };
    struct Picture {
        TextureRegion region;  // Without a texture if there was nothing to see.
        glm::ivec2 corner{};   // Whatever its maker wants to remember about placing it.
    };

    TextureRegion RegionOf(Sprite sprite);
    // Keeps the sprite's atlas for as long as the hold lives, drawn or not, and begins reading one that is new here on
    // another thread. For a screen that will show it soon: a picture shown small is made from the atlas's pixels.
    std::shared_ptr<const void> Hold(Sprite sprite);
    // Whether an atlas, once asked for, is read on another thread while the frame goes on. The first picture needs
    // several, and each takes a good part of a second to read.
    void ReadAtlasesAhead(bool ahead) { _readAhead = ahead; }
    // Whether the window keeps a copy of whatever it draws, screenshots included. Then the pixels of an atlas that is
    // only drawn smaller are let go once no smaller copy has been made of it for a while.
    void WindowKeepsCopies(bool keeps) { _windowKeepsCopies = keeps; }
    // Says that the region is about to be drawn as it is, so that its atlas is read ahead if atlases are.
    void WillDraw(const TextureRegion& region);
    TextureRegion White();
    // The region with its sides halved a number of times, and grey if asked.
    TextureRegion Variant(TextureRegion region, int halvings, bool grey);

    const Picture* Find(const Key& key) const;
    const Picture& Add(const Key& key, const Bitmap& pixels, glm::ivec2 corner = {});

    // Between frames: lets go of atlases that have not been drawn for a while, and starts the pages afresh if they have
    // piled up. True if it let go of an atlas, as of a screen that has gone by.
    bool Trim();
    // The pages' regions stay good for as long as this has not expired.
    std::weak_ptr<const void> Lease() const { return _lease; }

private:
    struct Shelf {
        Texture* page;
        glm::ivec2 next;
        int height;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    // Room for a picture of this size, as a shelf whose next place it is.
    Shelf& FindRoom(glm::ivec2 size);
    Texture& NewPage(glm::ivec2 size);

    struct AtlasUse {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastFrame = 0;
        std::weak_ptr<const void> hold;
        std::uint64_t lastCopied = 0;
    };

    std::unordered_map<const Atlas*, AtlasUse> _atlases;
    std::uint64_t _frame = 0;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    Texture* _openPage = nullptr;
    int _openPageTop = 0;
    std::unordered_map<Key, Picture, KeyHash> _pictures;
    TextureRegion _white;
    int _rowLimit = 0;
    bool _justTrimmed = false;
    bool _readAhead = false;
    bool _windowKeepsCopies = false;
    std::shared_ptr<const void> _lease = std::make_shared<char>();
};

}  // namespace mg::inline engine
