/*
 * Answers the play button by opening the adventure window at its current battle, then closes
 * itself; without a windows manager it only closes.
 */
#include "store/windows/offers/return_beginner_user_window.hpp"

#include "engine/reflection/describe.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(ReturnBeginnerUserWindow, ui::Window, OnPlayButtonPressed);

void ReturnBeginnerUserWindow::OnPlayButtonPressed() {
    if (_windowsManager)
        _windowsManager->OpenWindow(ui::WindowType::Adventure, ui::AdventureWindowParameters{.OpenCurrentBattle = true});
    Close();
}

}  // namespace mg::store
