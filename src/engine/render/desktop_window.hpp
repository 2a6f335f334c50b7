#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

// The size a window asked for, made smaller in its own shape where the screen has less room, but no smaller than the
// least size that the game lays out.
glm::ivec2 FitWithin(glm::ivec2 size, glm::ivec2 room, glm::ivec2 least);

// Whether the graphics would draw on the processor is asked of a copy of the program, which starts them behind a
// hidden window, says, and ends, so that a game which then draws its picture itself never loads them. Called in
// main() before the game starts: in that copy it answers and ends the program; in the game it starts the copy, so
// that the answer is on its way while the game starts, and the first window takes it. A window opened without it
// asks by itself.
void AskOrAnswerGraphicsQuestion();

// The desktop window, and the graphics card behind it. Without one it draws on the processor.
class DesktopWindow {
public:
    // Throws std::runtime_error with one line for the player if there is no display.
    DesktopWindow(const std::string& title, glm::ivec2 size, bool fullscreen);
    ~DesktopWindow();

    glm::ivec2 PixelSize() const;
    void Resize(glm::ivec2 size);
    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void SetVerticalSync(bool on);
    void SetIcon(const Bitmap& icon);

    // Draws the list again within the changed areas of the picture shown last, or whole where there is none.
    void Present(const DrawList& list, Pixel background, std::span<const PixelRect> changed);
    // Frees the picture of the still scenery that changed areas start from, as on a screen that has stopped moving.
    void LetGoOfUnderlay();
    // Whether the window keeps its own copy of every texture that it has drawn, and draws screenshots too. Known once
    // the first picture is up.
    bool KeepsCopies() const;
    // Frees the copies of textures that are gone, which a still screen would otherwise keep until it changes.
    void ForgetGoneTextures();
    // Draws the list aside, at its own size, and reads it back.
    Bitmap Capture(const DrawList& list, Pixel background);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace mg::inline engine
