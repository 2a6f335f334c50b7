// Tells a marker on the screen which server the game talks to.
#pragma once

#include <optional>

#include "engine/scene/component.hpp"

namespace mg::ui {

class ServerIdentifier : public Component {
public:
    // Raises one of the events if the answer has changed. It begins as "neither".
    void CheckServer();

    Event<> OnMainServerChoosed;
    Event<> OnDevServerChoosed;
    Event<> OnNothingChoosed;

private:
    void OnEnable() override { CheckServer(); }

    std::optional<bool> _isMainServer;
};

}  // namespace mg::ui
