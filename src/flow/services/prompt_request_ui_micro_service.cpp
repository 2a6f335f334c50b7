/*
 * Passes each requested prompt on to a dialog and returns the player's answer through the
 * request's callback.
 */
#include "flow/services/prompt_request_ui_micro_service.hpp"

#include "net/hub/prompt_request_micro_service.hpp"

namespace mg::flow {

void PromptRequestUiMicroService::SubscribeToEvents() {
    if (auto* prompts = _appService ? _appService->GetMicroService<net::PromptRequestMicroService>() : nullptr)
        prompts->OnPromptRequested.Subscribe(this, &PromptRequestUiMicroService::HandlePromptRequestRequested);
}

void PromptRequestUiMicroService::HandlePromptRequestRequested(const net::PromptRequest& request) {
    _windowsManager.SetProgressActivity(false);
    // The callback is copied out of the request, which is only borrowed for this call, while the
    // dialog is answered later. A request without a callback is still shown.
    const auto answer = [callback = request.resultCallback](bool yes) {
        return [callback, yes] {
            if (callback) callback(yes);
        };
    };
    _windowsManager.OpenDialog(request.title, request.message, request.okButtonLabel, request.cancelButtonLabel,
                               answer(true), answer(false), true);
}

}  // namespace mg::flow
