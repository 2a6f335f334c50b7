// The terms that a player accepts once, before the first login.
#pragma once

#include "ui/windows/window.hpp"

namespace mg::ui {

class AgreementDialog : public Window {
public:
    void OnAcceptButtonClicked();
    // There is no way around it.
    void OnBackButtonPressed() override {}
};

}  // namespace mg::ui
