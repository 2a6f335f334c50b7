#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/changed_area.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture_cache.hpp"

namespace mg::inline engine {

class DesktopWindow;

struct DisplayOptions {
    std::string title;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    // No window: nothing is drawn until a screenshot is asked for.
    bool headless = false;
};

// Where the current world is shown. There is at most one, and it may outlive a world.
class Display {
public:
    // Null in tests that need none.
    static Display* Current();

    // Throws std::runtime_error, with one line for the player, if no window can be opened.
    explicit Display(const DisplayOptions& options);
    Display(const Display&) = delete;
    ~Display();

    bool Headless() const { return !_window; }
    glm::ivec2 Size() const;
    void Resize(glm::ivec2 size);
    // Tells the world's camera the size. Calling it before a frame's layout spares a resized window one stale frame.
    void FitCamera() const;
    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Shown from the next picture on.
    void SetIcon(Sprite icon);
    // Keeps the sprite's atlas, and reads it ahead if it is new (TextureCache::Hold).
    std::shared_ptr<const void> Hold(Sprite sprite) { return _textures.Hold(sprite); }

    // Shows the world in the window, unless it looks just as it did. Returns whether it drew.
    bool Draw();
    // Makes the next Draw draw in any case, as after the window was uncovered.
    void Invalidate() { _invalid = true; }
    // All of Draw but the showing: lists the world's quads, and returns whether they differ from the last list.
    bool Compose(Painter::Purpose purpose = Painter::Purpose::Frame);
    // Of the last list.
    int DrawCalls() const { return static_cast<int>(_list.Batches().size()); }
    const DrawList& LastList() const { return _list; }

    Bitmap Screenshot();
    void SaveScreenshot(const std::filesystem::path& file) { Screenshot().SavePng(file); }

private:
    friend std::shared_ptr<Texture> RenderToTexture(SceneObject& object, glm::ivec2 size);
    // Draw, and whether it drew.
    bool Present();

    std::unique_ptr<DesktopWindow> _window;
    glm::ivec2 _headlessSize;
    TextureCache _textures;
    DrawOrder _order;
    DrawList _list;
    std::uint64_t _previousFingerprint = 0;
    ChangedArea _changes;
    // Set with the first picture.
    Sprite _icon;
    bool _invalid = true;
    double _lastPresented = 0;
    std::uint64_t _framesWithoutWindow = 0;
};

// The object and all below it as the frame would show them now, laid out, on a clear ground, its rectangle filling the
// texture. It needs no display.
std::shared_ptr<Texture> RenderToTexture(SceneObject& object, glm::ivec2 size);

}  // namespace mg::inline engine
