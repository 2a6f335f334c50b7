#include "engine/render/desktop_window.hpp"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/render/drawing_bands.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/surface_copy.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/underlay.hpp"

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

using GetString = const unsigned char* (*)(unsigned name);
constexpr unsigned kGlRenderer = 0x1F01;

// A GL that draws on the processor itself, as where there is no graphics card or under a virtual screen.
bool DrawsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const std::string_view kind = info.name;
    if (kind != "opengl" && kind != "opengles2") return false;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    const std::string_view gl = name ? name : "";
    return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos;
}

SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Set for the copy of the program that says whether the graphics draw on the processor.
constexpr const char* kQuestion = "MARROWGATE_ASKS_OF_THE_GRAPHICS";
constexpr char kOnCard = 'c', kOnProcessor = 'p';
// Starting a GL that draws on the processor takes a good part of a second on a busy machine.
constexpr int kAnswerMilliseconds = 10'000;

// The copy of the program that answers the question, from when it is asked until the first picture needs to know.
class GraphicsQuestion {
public:
    GraphicsQuestion() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        std::string asked = std::string(kQuestion) + "=1";
        std::vector<char*> variables;
        for (char** variable = environ; *variable; ++variable) variables.push_back(*variable);
        variables.push_back(asked.data());
        variables.push_back(nullptr);
        std::string name = "marrowgate";
        char* arguments[] = {name.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        // What the graphics would say about themselves means nothing to the player.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawn(&_copy, "/proc/self/exe", &actions, nullptr, arguments, variables.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (started) {
            _answer = ends[0];
        } else {
            close(ends[0]);
        }
    }
    GraphicsQuestion(const GraphicsQuestion&) = delete;
    GraphicsQuestion& operator=(const GraphicsQuestion&) = delete;
    ~GraphicsQuestion() { Forget(); }

    // Whether the graphics draw on the processor, or nothing if the copy could not say in time.
    std::optional<bool> OnProcessor() {
        if (_answer < 0) return std::nullopt;
        pollfd ready{_answer, POLLIN, 0};
        char answer = 0;
        const bool said = poll(&ready, 1, kAnswerMilliseconds) == 1 && read(_answer, &answer, 1) == 1;
        Forget();
        if (!said || (answer != kOnCard && answer != kOnProcessor)) return std::nullopt;
        return answer == kOnProcessor;
    }

private:
    void Forget() {
        if (_answer < 0) return;
        close(std::exchange(_answer, -1));
        // Having answered, it ends by itself; one that hangs is ended here.
        kill(_copy, SIGKILL);
        waitpid(_copy, nullptr, 0);
    }

    pid_t _copy = 0;
    int _answer = -1;
};

// Asked as the game starts, for the first window to take. Like the files read, it belongs to the process.
std::unique_ptr<GraphicsQuestion>& Asked() {
    static std::unique_ptr<GraphicsQuestion> asked;
    return asked;
}

}  // namespace

void AskOrAnswerGraphicsQuestion() {
    if (!std::getenv(kQuestion)) {
        if (!Asked()) Asked() = std::make_unique<GraphicsQuestion>();
        return;
    }
    char answer = 0;
    try {
        const VideoSystem video;
        const auto window =
            Require(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64, SDL_WINDOW_HIDDEN),
                    "a window");
        const auto renderer = Require(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC), "a renderer");
        const bool onCard =
            SDL_SetRenderDrawBlendMode(renderer.get(), Premultiplied()) == 0 && !DrawsOnProcessor(renderer.get());
        answer = onCard ? kOnCard : kOnProcessor;
    } catch (const std::runtime_error&) {
        // Without an answer the window finds out by itself.
    }
    const bool said = answer != 0 && write(STDOUT_FILENO, &answer, 1) == 1;
    // Taking the graphics down would only keep the window waiting.
    std::_Exit(said ? EXIT_SUCCESS : EXIT_FAILURE);
}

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

    // With an end, only the quads before it.
    void Submit(const DrawList& list, Pixel background, std::optional<DrawPosition> end = {}) {
        ForgetGone();
        SDL_SetRenderDrawColor(Renderer(), background.r, background.g, background.b, background.a);
        SDL_RenderClear(Renderer());
        const std::span<const Batch> batches = list.Batches();
        for (std::size_t index = 0; index < batches.size() && (!end || index <= end->batch); ++index) {
            const Batch& batch = batches[index];
            const std::size_t quads =
                end && index == end->batch ? std::min(end->quad, batch.quads.size()) : batch.quads.size();
            for (int first = static_cast<int>(indices.size()) / 6 * 4; first < static_cast<int>(quads) * 4; first += 4)
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            if (quads > 0) Geometry(batch, Uploaded(batch.texture), std::span(indices).first(quads * 6));
        }
    }

    // Draws the list again within the area of the current target, and leaves the rest as it was. Only the quads that
    // reach into it are sent, and the scissor cuts them at its edges. With a picture beneath, of the quads before
    // `from`, the area starts as a copy of it, and only the quads from there on are drawn.
    void SubmitWithin(const DrawList& list, Pixel background, const PixelRect& area, SDL_Texture* beneath = nullptr,
                      DrawPosition from = {}) {
        const SDL_Rect clip{area.x, area.y, area.width, area.height};
        SDL_RenderSetClipRect(Renderer(), &clip);
        if (beneath) {
            SDL_RenderCopy(Renderer(), beneath, &clip, &clip);
        } else {
            // A clear would ignore the scissor.
            SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(Renderer(), background.r, background.g, background.b, background.a);
            SDL_RenderFillRect(Renderer(), &clip);
            SDL_SetRenderDrawBlendMode(Renderer(), Premultiplied());
            from = {};
        }
        const glm::vec2 min(area.x, area.y), max(area.x + area.width, area.y + area.height);
        const std::span<const Batch> batches = list.Batches();
        for (std::size_t index = from.batch; index < batches.size(); ++index) {
            const Batch& batch = batches[index];
            picked.clear();
            const std::size_t first = index == from.batch ? from.quad : 0;
            for (std::size_t at = first; at < batch.quads.size(); ++at) {
                const Quad& quad = batch.quads[at];
                glm::vec2 low = quad[0].position, high = low;
                for (const Vertex& vertex : quad)
                    low = glm::min(low, vertex.position), high = glm::max(high, vertex.position);
                const int corner = static_cast<int>(at) * 4;
                if (low.x < max.x && low.y < max.y && high.x > min.x && high.y > min.y)
                    picked.insert(picked.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
            }
            if (!picked.empty()) Geometry(batch, Uploaded(batch.texture), picked);
        }
        SDL_RenderSetClipRect(Renderer(), nullptr);
    }

    // The kept picture of the still quads that the changed areas of this list start from, drawn anew if it has to be,
    // with the target to go back to afterwards; null where there is none.
    SDL_Texture* Beneath(const DrawList& list, Pixel background, SDL_Texture* target, DrawPosition& from) {
        if (!piecewise) return nullptr;
        const Underlay::Plan plan = underlay.Next(list);
        from = plan.from;
        if (from.AtStart()) return nullptr;
        if (plan.redraw || !kept || keptSize != list.TargetSize()) {
            if (!kept || keptSize != list.TargetSize()) {
                kept = NewTexture(list.TargetSize(), SDL_TEXTUREACCESS_TARGET);
                SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(kept.get(), SDL_ScaleModeNearest);
                keptSize = list.TargetSize();
            }
            SDL_SetRenderTarget(Renderer(), kept.get());
            Submit(list, background, from);
            SDL_SetRenderTarget(Renderer(), target);
        }
        return kept.get();
    }

    void Geometry(const Batch& batch, SDL_Texture* texture, std::span<const int> which) {
        const Vertex& vertex = batch.quads[0][0];
        SDL_RenderGeometryRaw(Renderer(), texture, &vertex.position.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&vertex.color), sizeof(Vertex), &vertex.uv.x,
                              sizeof(Vertex), static_cast<int>(batch.quads.size()) * 4, which.data(),
                              static_cast<int>(which.size()), sizeof(int));
    }

    // The picture as it was last shown, kept so that a frame draws only what changed. Null where the renderer cannot
    // draw into textures, and anew when the size changes.
    SDL_Texture* Canvas(glm::ivec2 size, bool& fresh) {
        fresh = !canvas || canvasSize != size;
        if (fresh) {
            canvas = NewTexture(size, SDL_TEXTUREACCESS_TARGET);
            SDL_SetTextureBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(canvas.get(), SDL_ScaleModeNearest);
            canvasSize = size;
        }
        return canvas.get();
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

    // Decided with the first picture: whether the game draws the picture itself, on the processor, into the window
    // system's own. It does where the graphics would draw on the processor as well, with no card, or with a GL that
    // draws there: drawing only the changed rectangles ourselves costs a fraction of what such a GL takes for them,
    // and showing them is a copy. Elsewhere, or where the window system offers no picture of its own, the renderer
    // draws.
    bool OnProcessor() {
        if (std::exchange(decided, true)) return onProcessor;
        // Where the copy of the program has found that the GL would draw on the processor, it is never started here.
        const std::optional<bool> answered = question ? question->OnProcessor() : std::nullopt;
        question.reset();
        if (answered != true) {
            if (Renderer(); accelerated && !DrawsOnProcessor(renderer.get())) return false;
        }
        renderer.reset();
        accelerated = piecewise = false;
        // Left to itself, SDL would show the picture through a GL texture again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        onProcessor = SDL_GetWindowSurface(window.get());
        if (!onProcessor) Renderer();
        return onProcessor;
    }

    // Draws the changed areas into the picture kept here, each from the kept picture of the scenery where there is one,
    // and does `then` with each rectangle once it is drawn. All of the picture is changed when its size is.
    void DrawHere(const DrawList& list, Pixel background, std::span<const PixelRect>& changed,
                  const DrawingBands::Then& then = {}) {
        const glm::ivec2 size = list.TargetSize();
        if (frame.Size() != size) frame = Bitmap(size), whole = {0, 0, size.x, size.y}, changed = std::span(&whole, 1);
        const Underlay::Plan plan = underlay.Next(list);
        if (plan.redraw) keptFrame = Rasterize(list, background, plan.from);
        const bool beneath = !plan.from.AtStart() && keptFrame.Size() == size;
        if (!bands) bands.emplace();
        bands->Within(list, background, frame, changed, beneath ? &keptFrame : nullptr, plan.from, then);
    }

    // Draws the changed areas here and copies them into the window system's picture, which shows them.
    void ShowDrawnHere(const DrawList& list, Pixel background, std::span<const PixelRect> changed) {
        const glm::ivec2 size = list.TargetSize();
        // A resized window's picture is made anew, and may be a frame behind the list.
        SDL_Surface* surface = SDL_GetWindowSurface(window.get());
        if (!surface) return;
        const SDL_Rect shown{0, 0, std::min(size.x, surface->w), std::min(size.y, surface->h)};
        const auto within = [&](const PixelRect& area) {
            SDL_Rect rect{area.x, area.y, area.width, area.height};
            return SDL_IntersectRect(&rect, &shown, &rect) ? rect : SDL_Rect{};
        };
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        DrawHere(list, background, changed, [&](const PixelRect& drawn) {
            const SDL_Rect rect = within(drawn);
            const PixelRect copied{rect.x, rect.y, rect.w, rect.h};
            CopyInto(*surface, frame, std::span(&copied, 1));
        });
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        rects.clear();
        for (const PixelRect& area : changed)
            if (const SDL_Rect rect = within(area); rect.w > 0) rects.push_back(rect);
        SDL_UpdateWindowSurfaceRects(window.get(), rects.data(), static_cast<int>(rects.size()));
    }

    void ForgetGone() {
        std::erase_if(uploads, [](const auto& entry) { return entry.second.source.expired(); });
    }

    VideoSystem video;
    // Answered by the first picture.
    std::unique_ptr<GraphicsQuestion> question = Asked() ? std::move(Asked()) : std::make_unique<GraphicsQuestion>();
    Owned<SDL_Window> window;
    Owned<SDL_Renderer> renderer;
    bool accelerated = false;
    bool piecewise = false;
    bool verticalSync = true;
    std::unordered_map<std::uint64_t, Upload> uploads;
    std::vector<int> indices;
    std::vector<int> picked;
    Owned<SDL_Texture> canvas;
    glm::ivec2 canvasSize{};
    // The still quads under the changes, and the picture of them that is kept.
    Underlay underlay;
    Owned<SDL_Texture> kept;
    glm::ivec2 keptSize{};
    Bitmap keptFrame;
    // Whether the game draws its own picture, and the rectangles of it to show.
    bool decided = false, onProcessor = false;
    std::optional<DrawingBands> bands;
    std::vector<SDL_Rect> rects;
    // Drawn on the processor, where there is no graphics card, and the whole of it.
    Bitmap frame;
    PixelRect whole;
    bool letGo = false;
};

glm::ivec2 FitWithin(glm::ivec2 size, glm::ivec2 room, glm::ivec2 least) {
    if (size.x <= room.x && size.y <= room.y) return size;
    const double scale = std::min(double(room.x) / size.x, double(room.y) / size.y);
    const glm::ivec2 fitted{int(size.x * scale), int(size.y * scale)};
    return glm::max(fitted, least);
}

DesktopWindow::DesktopWindow(const std::string& title, glm::ivec2 size, bool fullscreen)
    : _state(std::make_unique<State>()) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A window larger than the screen would hide its edges, and with them buttons such as a skip at a corner.
    if (SDL_Rect usable; !fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = FitWithin(size, {usable.w, usable.h}, kMinimumSize);
    }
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
    // A picture that the game draws itself is shown when it is ready. A renderer made now starts with the setting.
    if (_state->OnProcessor()) return;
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

void DesktopWindow::Present(const DrawList& list, Pixel background, std::span<const PixelRect> changed) {
    if (_state->OnProcessor()) return _state->ShowDrawnHere(list, background, changed);
    SDL_Renderer* renderer = _state->Renderer();
    const glm::ivec2 size = list.TargetSize();
    const PixelRect whole{0, 0, size.x, size.y};
    if (_state->piecewise) {
        bool fresh = false;
        SDL_Texture* canvas = _state->Canvas(size, fresh);
        _state->ForgetGone();
        DrawPosition from;
        SDL_Texture* beneath = _state->Beneath(list, background, canvas, from);
        SDL_SetRenderTarget(renderer, canvas);
        for (const PixelRect& area : fresh ? std::span(&whole, 1) : changed)
            _state->SubmitWithin(list, background, area, beneath, from);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    } else if (_state->accelerated) {
        _state->Submit(list, background);
    } else {
        _state->DrawHere(list, background, changed);
        const Bitmap& frame = _state->frame;
        const auto copy = _state->NewTexture(frame.Size(), SDL_TEXTUREACCESS_STATIC);
        SDL_UpdateTexture(copy.get(), nullptr, frame.Pixels().data(), frame.Size().x * static_cast<int>(sizeof(Pixel)));
        SDL_RenderCopy(renderer, copy.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    // The allocator would keep the pages of the pixels let go for itself, once the picture is up.
    if (std::exchange(_state->letGo, false)) malloc_trim(0);
}

void DesktopWindow::LetGoOfUnderlay() {
    _state->underlay.Forget();
    _state->kept.reset();
    _state->keptSize = {};
    _state->keptFrame = Bitmap();
}

bool DesktopWindow::KeepsCopies() const {
    return _state->piecewise;
}

void DesktopWindow::ForgetGoneTextures() {
    _state->ForgetGone();
}

Bitmap DesktopWindow::Capture(const DrawList& list, Pixel background) {
    if (_state->OnProcessor()) return Rasterize(list, background);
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
