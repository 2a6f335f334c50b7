/*
 * Copies the title and the message into their labels during initialisation, without waiting for
 * anything.
 */
#include "ui/windows/dialogs/help_window.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(HelpWindow, Window, _title, _message);

Routine HelpWindow::InitCoroutine(WindowParameters parameters) {
    _title->SetText(parameters.title);
    _message->SetText(parameters.message);
    co_return;
}

}  // namespace mg::ui
