#include "ui/windows/toast.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(Toast, Component, _message, Show, Hided);

void Toast::Show(const std::string& text) {
    _message->SetText(text);
    Object().Get<ClipPlayer>().Play("ShowToast");
}

void Toast::Hided() {
    _message->SetText("");
}

}  // namespace mg::ui
