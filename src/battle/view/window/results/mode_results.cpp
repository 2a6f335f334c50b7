/*
 * Builds a ModeResult whose Show opens the given window and passes it done as its close action.
 */
#include "battle/view/window/results/mode_results.hpp"

#include "ui/windows/windows_manager.hpp"

namespace mg::battle {

ModeResult ResultWindow(ui::WindowType type, std::function<std::any(std::function<void()> onClose)> makeParameters) {
    return {[type, makeParameters = std::move(makeParameters)](ui::WindowsManager& windows,
                                                               std::function<void()> done) {
        windows.OpenWindow(type, makeParameters(done), [done](ui::Window* window) {
            // A window that never opened cannot close, so done has to be called here.
            if (!window) done();
        });
    }};
}

}  // namespace mg::battle
