#include "engine/render/display.hpp"

#include <stdexcept>
#include <utility>

#include "engine/async/clock.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/desktop_window.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

constexpr Pixel kBackground{0x14, 0x10, 0x1f, 0xff};
// How long after its last picture a still screen keeps the picture of its scenery.
constexpr double kUnderlaySeconds = 1;
// Without a window, a frame is listed only this often: often enough that what is shown is still held, and what has
// gone is let go as soon as in a window (TextureCache::Trim), for a tenth of the work.
constexpr std::uint64_t kFramesPerListWithoutWindow = 10;

Display* current = nullptr;

}  // namespace

Display* Display::Current() {
    return current;
}

Display::Display(const DisplayOptions& options) : _headlessSize(options.size) {
    if (current) throw std::logic_error("There is a display already");
    if (!options.headless) _window = std::make_unique<DesktopWindow>(options.title, options.size, options.fullscreen);
    _textures.ReadAtlasesAhead(_window != nullptr);
    // Also where no atlas is read ahead, as without a window, large blocks go back to the system once freed.
    Texture::GiveLargeBlocksBack();
    FitCamera();
    current = this;
}

Display::~Display() {
    current = nullptr;
}

glm::ivec2 Display::Size() const {
    return glm::max(_window ? _window->PixelSize() : _headlessSize, 1);
}

void Display::Resize(glm::ivec2 size) {
    _headlessSize = size;
    if (_window && size != Size()) _window->Resize(size);
    FitCamera();
}

void Display::FitCamera() const {
    if (World::Exists()) Camera::Current().SetScreenSize(Size());
}

bool Display::Fullscreen() const {
    return _window && _window->Fullscreen();
}

void Display::SetFullscreen(bool fullscreen) {
    if (_window) _window->SetFullscreen(fullscreen);
}

void Display::SetIcon(Sprite icon) {
    if (!_window || !icon) return;
    // Its atlas is read meanwhile, along with those of the first frame.
    _textures.WillDraw(_textures.RegionOf(icon));
    _icon = icon;
}

bool Display::Draw() {
    if (!_window) {
        if (_framesWithoutWindow++ % kFramesPerListWithoutWindow == 0) {
            Compose();
        } else if (_textures.Trim()) {
            Texture::GiveFreedMemoryBack();
        }
        return false;
    }
    const double now = Clock::Current().RealTime();
    if (Present()) {
        _lastPresented = now;
        return true;
    }
    // A screen that has stopped moving needs no picture of its scenery.
    if (now - _lastPresented > kUnderlaySeconds) _window->LetGoOfUnderlay();
    return false;
}

bool Display::Present() {
    const bool changed = Compose();
    _window->ForgetGoneTextures();
    if (!changed && !_invalid) return false;
    _window->SetVerticalSync(QualitySettings::Current().verticalSync);
    if (const Sprite icon = std::exchange(_icon, {})) {
        _window->SetIcon(_textures.RegionOf(icon).texture->Pixels().Reduced(icon.Rect(), 1));
    }
    if (std::exchange(_invalid, false)) _changes.Forget();
    const std::vector<PixelRect> areas = _changes.Since(_list);
    // The quads changed, but not what they show in any tile, as when batches only changed places.
    if (areas.empty()) return false;
    _window->Present(_list, kBackground, areas);
    _textures.WindowKeepsCopies(_window->KeepsCopies());
    return true;
}

bool Display::Compose(Painter::Purpose purpose) {
    FitCamera();
    // The screen whose atlases these were has gone a while ago, and what the allocator kept of it can go too.
    if (_textures.Trim()) Texture::GiveFreedMemoryBack();
    _list.Reset(Size());
    _order.Collect(World::Current().Root());
    Painter(_textures, _list, Camera::Current().View(), purpose).Paint(_order);
    return std::exchange(_previousFingerprint, _list.Fingerprint()) != _list.Fingerprint();
}

Bitmap Display::Screenshot() {
    _invalid |= Compose(Painter::Purpose::Still);
    return _window ? _window->Capture(_list, kBackground) : Rasterize(_list, kBackground);
}

std::shared_ptr<Texture> RenderToTexture(SceneObject& object, glm::ivec2 size) {
    size = glm::clamp(size, 1, Bitmap::kMaxSide);
    // What was made or changed in this frame is laid out only at its end, and a frame is never drawn before that.
    if (World::Exists()) World::Current().OnLayout.Raise();
    TextureCache ownTextures;
    DrawList list;
    list.Reset(size);
    if (const Rect view = object.WorldBounds(); !view.Empty()) {
        Painter(current ? current->_textures : ownTextures, list, view, Painter::Purpose::Still)
            .Paint(DrawOrder(object));
    }
    if (current && current->_window) return std::make_shared<Texture>(current->_window->Capture(list, {}));
    return std::make_shared<Texture>(size, [list = std::move(list)] { return Rasterize(list, {}); });
}

}  // namespace mg::inline engine
