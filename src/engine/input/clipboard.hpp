// Text that is cut or copied. In a window it is the desktop's, shared with other programs; without one, as in tests and
// under the driver, the game keeps its own.
#pragma once

#include <memory>
#include <string>

namespace mg::inline engine {

class Clipboard {
public:
    // The desktop's once the engine has a window, else the game's own.
    static Clipboard& Current();
    // The one that speaks to the desktop.
    static std::shared_ptr<Clipboard> Desktop();

    virtual ~Clipboard() = default;

    // Empty when it holds no text.
    virtual std::string Text() const { return _text; }
    virtual void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace mg::inline engine
