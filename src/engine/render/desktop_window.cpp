#include "engine/render/desktop_window.hpp"

#include <malloc.h>

#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include "engine/render/rasterizer.hpp"
#include "engine/render/texture.hpp"

namespace mg::inline engine {
namespace {

constexpr glm::ivec2 kMinimumSize{640, 360};

struct Release {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

template <class T>
Owned<T> Require(T* created, std::string_view what) {
    if (!created) throw std::runtime_error(fmt::format("cannot create {}: {}", what, SDL_GetError()));
    return Owned<T>(created);
}

struct VideoSystem {
    VideoSystem() {
        // Wayland cannot work without this folder, and its library would print a complaint of its own.
        if (!SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // With no display SDL falls back on drivers that show nothing, and the game would run unseen.
        const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
        const bool unseen = (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (started && !unseen) return;
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

struct DesktopWindow::State {
    struct Upload {
        std::weak_ptr<Texture> source;
        Owned<SDL_Texture> copy;
    };

    Owned<SDL_Texture> NewTexture(glm::ivec2 size, SDL_TextureAccess access) {
        return Require(SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_RGBA32, access, size.x, size.y), "a texture");
    }

    SDL_Texture* Uploaded(const std::shared_ptr<Texture>& texture) {
        auto [first, end] = texture->TakeWrittenRows();
        Upload& upload = uploads[texture->Id()];
        if (!upload.copy) {
            upload = {texture, NewTexture(texture->Size(), SDL_TEXTUREACCESS_STATIC)};
            SDL_SetTextureBlendMode(upload.copy.get(), Premultiplied());
            SDL_SetTextureScaleMode(upload.copy.get(), SDL_ScaleModeLinear);
            first = 0, end = texture->Size().y;
        }
        if (first < end) {
            const Bitmap& pixels = texture->Pixels();
            const SDL_Rect rows{0, first, pixels.Size().x, end - first};
            SDL_UpdateTexture(upload.copy.get(), &rows, &pixels.At(0, first), rows.w * static_cast<int>(sizeof(Pixel)));
        }
        for (const auto& [position, pixels] : texture->TakeWrittenPieces()) {
            const SDL_Rect rect{position.x, position.y, pixels.Size().x, pixels.Size().y};
            SDL_UpdateTexture(upload.copy.get(), &rect, &pixels.At(0, 0), rect.w * static_cast<int>(sizeof(Pixel)));
        }
        letGo |= texture->Uploaded(piecewise);
        return upload.copy.get();
    }

    void Submit(const DrawList& list, Pixel background) {
        ForgetGone();
        SDL_SetRenderDrawColor(Renderer(), background.r, background.g, background.b, background.a);
        SDL_RenderClear(Renderer());
        for (const Batch& batch : list.Batches()) {
            const int quads = static_cast<int>(batch.quads.size());
            for (int first = static_cast<int>(indices.size()) / 6 * 4; first < quads * 4; first += 4)
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            const Vertex& vertex = batch.quads[0][0];
            SDL_RenderGeometryRaw(Renderer(), Uploaded(batch.texture), &vertex.position.x, sizeof(Vertex),
                                  reinterpret_cast<const SDL_Color*>(&vertex.color), sizeof(Vertex), &vertex.uv.x,
                                  sizeof(Vertex), quads * 4, indices.data(), quads * 6, sizeof(int));
        }
    }

    // Made with the first picture: starting the graphics takes a good part of a second, in which the atlases that the
    // first picture needs are read.
    SDL_Renderer* Renderer() {
        if (renderer) return renderer.get();
        renderer =
            Require(SDL_CreateRenderer(window.get(), -1, verticalSync ? SDL_RENDERER_PRESENTVSYNC : 0), "a renderer");
        accelerated = SDL_SetRenderDrawBlendMode(renderer.get(), Premultiplied()) == 0;
        // Then a screenshot is drawn here too, and the glyph pages need no copy of ours.
        piecewise = accelerated && SDL_RenderTargetSupported(renderer.get());
        return renderer.get();
    }

    void ForgetGone() {
        std::erase_if(uploads, [](const auto& entry) { return entry.second.source.expired(); });
    }

    VideoSystem video;
    Owned<SDL_Window> window;
    Owned<SDL_Renderer> renderer;
    bool accelerated = false;
    bool piecewise = false;
    bool verticalSync = true;
    std::unordered_map<std::uint64_t, Upload> uploads;
    std::vector<int> indices;
    bool letGo = false;
};

DesktopWindow::DesktopWindow(const std::string& title, glm::ivec2 size, bool fullscreen)
    : _state(std::make_unique<State>()) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _state->window =
        Require(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags),
                "a window");
    SDL_SetWindowMinimumSize(_state->window.get(), kMinimumSize.x, kMinimumSize.y);
    // Atlases are read on other threads from now on, and the decoders' first use sets them up.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Texture::GiveLargeBlocksBack();
}

DesktopWindow::~DesktopWindow() = default;

glm::ivec2 DesktopWindow::PixelSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_state->window.get(), &size.x, &size.y);
    return size;
}

void DesktopWindow::Resize(glm::ivec2 size) {
    SDL_SetWindowSize(_state->window.get(), size.x, size.y);
}

bool DesktopWindow::Fullscreen() const {
    return SDL_GetWindowFlags(_state->window.get()) & SDL_WINDOW_FULLSCREEN;
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_state->window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::SetVerticalSync(bool on) {
    const bool changed = std::exchange(_state->verticalSync, on) != on;
    // A renderer made now starts with the setting.
    SDL_Renderer* renderer = _state->Renderer();
    if (changed) SDL_RenderSetVSync(renderer, on);
}

void DesktopWindow::SetIcon(const Bitmap& icon) {
    std::vector<Pixel> pixels = icon.StraightPixels();
    const glm::ivec2 size = icon.Size();
    const auto surface = Require(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32),
        "an icon");
    SDL_SetWindowIcon(_state->window.get(), surface.get());
}

void DesktopWindow::Present(const DrawList& list, Pixel background) {
    SDL_Renderer* renderer = _state->Renderer();
    if (_state->accelerated) {
        _state->Submit(list, background);
    } else {
        const Bitmap frame = Rasterize(list, background);
        const auto copy = _state->NewTexture(frame.Size(), SDL_TEXTUREACCESS_STATIC);
        SDL_UpdateTexture(copy.get(), nullptr, frame.Pixels().data(), frame.Size().x * static_cast<int>(sizeof(Pixel)));
        SDL_RenderCopy(renderer, copy.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    // The allocator would keep the pages of the pixels let go for itself, once the picture is up.
    if (std::exchange(_state->letGo, false)) malloc_trim(0);
}

bool DesktopWindow::KeepsCopies() const {
    return _state->piecewise;
}

void DesktopWindow::ForgetGoneTextures() {
    _state->ForgetGone();
}

Bitmap DesktopWindow::Capture(const DrawList& list, Pixel background) {
    SDL_Renderer* renderer = _state->Renderer();
    if (!_state->accelerated || !SDL_RenderTargetSupported(renderer)) return Rasterize(list, background);

    Bitmap result(list.TargetSize());
    const auto target = _state->NewTexture(result.Size(), SDL_TEXTUREACCESS_TARGET);
    SDL_SetRenderTarget(renderer, target.get());
    _state->Submit(list, background);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, &result.At(0, 0),
                         result.Size().x * static_cast<int>(sizeof(Pixel)));
    SDL_SetRenderTarget(renderer, nullptr);
    return result;
}

}  // namespace mg::inline engine
