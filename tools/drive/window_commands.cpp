// The verbs that look at the window stack.
#include <fmt/format.h>

#include "drive/driver.hpp"
#include "engine/reflection/enum_names.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::drive {
namespace {

// A little longer than a window takes to arrive.
constexpr double kOpeningSeconds = 0.25;

// The name must be spelt as the enum's member, case included. Throws before any of the verbs has
// touched the window manager.
ui::WindowType ReadType(Words& words) {
    const std::string name = words.Word();
    const auto type = FindEnum<ui::WindowType>(name);
    if (!type) throw Failure(fmt::format("there is no window type {}", name));
    return *type;
}

// Answers false, and does not throw, while there is no manager or no open window, so that
// await-window can begin before the game has set up its windows. A null manager gives a null top,
// which ends the test before the manager is used again.
bool IsReady(ui::WindowType type) {
    const auto* manager = app::AllServices::Find<ui::WindowsManager>();
    const ui::Window* top = manager ? manager->GetTopWindow() : nullptr;
    return top && top->Type() == type && top->Active() && !manager->IsProgressShown();
}

// Says nothing at all if there is no manager yet. A window that is in the stack but not active is
// marked as hidden, and the overlay comes last because it is not part of the stack.
const Command kWindows("windows", "the window stack, bottom first, and whether the progress overlay is up",
                       [](Driver& driver, Words&) {
                           const auto* manager = app::AllServices::Find<ui::WindowsManager>();
                           if (!manager) return;
                           for (const auto& window : manager->OpenedWindows()) {
                               driver.Say(
                                   fmt::format("{}{}", EnumName(window->Type()), window->Active() ? "" : " [hidden]"));
                           }
                           if (manager->IsProgressShown()) driver.Say("[progress]");
                       });

const Command kAwaitWindow("await-window TYPE", "wait until it is on top, has arrived and is not under the overlay",
                           [](Driver& driver, Words& words) {
                               const ui::WindowType type = ReadType(words);
                               driver.Await([type] { return IsReady(type); },
                                            fmt::format("the {} window", EnumName(type)));
                               // IsReady turns true as soon as the window is on top and active,
                               // while it may still be moving in. The extra wait lets it come to
                               // rest before the next verb.
                               driver.Wait(kOpeningSeconds);
                           });

// Returns without waiting for the window, so a script that goes on to use it should give
// await-window next. The template is checked beforehand so that the verb can fail with a reason.
const Command kOpen("open TYPE", "open a window that needs no parameters, as a button of the game would",
                    [](Driver&, Words& words) {
                        const ui::WindowType type = ReadType(words);
                        auto* manager = app::AllServices::Find<ui::WindowsManager>();
                        if (!manager) throw Failure("there is no window manager");
                        if (!manager->HasWindow(type)) throw Failure(fmt::format("{} has no template", EnumName(type)));
                        manager->OpenWindow(type);
                    });

}  // namespace
}  // namespace mg::drive
