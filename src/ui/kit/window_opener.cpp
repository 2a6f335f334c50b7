/*
 * Asks the current WindowsManager, on Open(), for the window type set on the component.
 */
#include "ui/kit/window_opener.hpp"

#include "engine/reflection/describe.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::ui {

MG_COMPONENT(WindowOpener, Component, _windowType, Open);

void WindowOpener::Open() {
    WindowsManager::Current().OpenWindow(_windowType);
}

}  // namespace mg::ui
