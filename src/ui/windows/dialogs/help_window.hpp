// A page of explanation over the window that it explains.
#pragma once

#include <string>

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

struct HelpParameters {
    std::string title;
    std::string message;
};

class HelpWindow : public WindowWithParams<HelpParameters> {
public:
    bool StayInStack() const override { return false; }

private:
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<Text> _title;
    Handle<Text> _message;
};

}  // namespace mg::ui
