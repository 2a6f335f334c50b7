// Lets code that knows no windows ask the player a yes-or-no question.
#pragma once

#include <functional>
#include <string>

#include "core/tasks/micro_services_container.hpp"
#include "engine/scene/event.hpp"

namespace mg::net {

struct PromptRequest {
    std::string title;
    std::string message;
    std::string okButtonLabel;
    std::string cancelButtonLabel;
    std::function<void(bool)> resultCallback;
};

class PromptRequestMicroService : public core::SimpleMicroService {
public:
    // Without a listener a question is never answered.
    Event<const PromptRequest&> OnPromptRequested;

    void Prompt(const std::string& title, const std::string& message, const std::string& okButtonLabel,
                const std::function<void(bool)>& resultCallback) const {
        Prompt(title, message, okButtonLabel, "", resultCallback);
    }
    void Prompt(const std::string& title, const std::string& message, const std::string& okButtonLabel,
                const std::string& cancelButtonLabel, const std::function<void(bool)>& resultCallback) const {
        OnPromptRequested.Raise({title, message, okButtonLabel, cancelButtonLabel, resultCallback});
    }
};

}  // namespace mg::net
