/*
 * Adds a clipboard that reads and writes the desktop's through SDL. Callers go through Current,
 * which asks the world, so the engine switches them to the desktop by providing that one there.
 */
#include "engine/input/clipboard.hpp"

#include <SDL2/SDL.h>

#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

class DesktopClipboard : public Clipboard {
public:
    std::string Text() const override {
        // SDL allocates the text, and it must go back through SDL_free once the returned string
        // has its copy.
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }

    void SetText(std::string text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) LogWarning("The clipboard took no text: {}", SDL_GetError());
    }
};

}  // namespace

Clipboard& Clipboard::Current() {
    return World::Current().Local<Clipboard>();
}

std::shared_ptr<Clipboard> Clipboard::Desktop() {
    return std::make_shared<DesktopClipboard>();
}

}  // namespace mg::inline engine
