// The player's energy as a bar, which tells on a click when it will be full.
#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "engine/input/pointer.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account::widgets {

// Draws the profile's energy as a bar and a label, and redraws both when either the energy or its
// maximum changes. A click reads the recovery time afresh from the profile and shows it in a
// toast, so no timer runs here.
class UserEnergy : public Component, public IPointerClickHandler {
    void OnAwake() override {
        _profile->Energy.OnValueChanged.Subscribe(this, &UserEnergy::Refresh);
        _profile->MaxEnergy.OnValueChanged.Subscribe(this, &UserEnergy::Refresh);
        Refresh();
    }

    void Refresh() {
        const int energy = _profile->Energy, maximum = _profile->MaxEnergy;
        // A maximum of zero gives an empty bar instead of a division by zero. Energy above the
        // maximum, such as 120 of 100, fills the bar to 1 while the label still gets 120.
        _energyBar->fillAmount = maximum > 0 ? std::min(float(energy) / float(maximum), 1.f) : 0;
        const std::array<app::FormatArgument, 2> values{energy, maximum};
        // If the template can't be formatted, its raw text is shown.
        _energy->SetText(app::CompositeFormat(_labelTemplate, values).value_or(_labelTemplate));
    }

    void OnPointerClick(const PointerEvent&) override {
        // Splits the milliseconds into clock fields: 3,900,000 ms becomes 1 hour and 5 minutes,
        // shown as 01:05. Leftover seconds are dropped.
        const std::chrono::hh_mm_ss left(
            std::chrono::milliseconds(_profile->Energy.FullEnergyRecoverTimeoutInMillis()));
        ui::WindowsManager::Current().ShowToast(
            _profile->Energy.IsFull()
                ? app::L10n("energy_bar_full_hint")
                : app::L10n("energy_bar_time_left_to_full_recover_hint",
                            fmt::format("{:02}:{:02}", left.hours().count() % 24, left.minutes().count())));
    }

    Handle<Text> _energy;
    Handle<Image> _energyBar;
    std::string _labelTemplate = "{0} / {1}";
    std::shared_ptr<UserProfile> _profile = UserProfile::Shared();
};
MG_COMPONENT(UserEnergy, Component, _energy, _energyBar, _labelTemplate);

}  // namespace mg::account::widgets
