// The iris on the end-move button, which stands open while the move can be ended.
#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace mg::battle {

// It plays the skeleton on its own object.
class Diafragm : public Component {
public:
    Event<> OnStartOpen;
    Event<> OnStartClose;
    Event<> OnSwitched;

    void Open() { Play(_openAnimaiton); }
    void Close() { Play(_closeAnimaiton); }
    void Switch() { Play(_switchAnimation); }

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Play(const std::string& animation);
    void HandleEvent(const std::string& name);

    std::string _openAnimaiton;
    std::string _closeAnimaiton;
    std::string _switchAnimation;
    std::string _openEvent;
    std::string _closevent;
    std::string _switchEvent;
};

}  // namespace mg::battle
