// The player's challenge coins on a window: a number that rolls to each new balance, and a button into the coins store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Button;
class Text;
}  // namespace mg::inline engine

namespace mg::account {
class UserProfile;
}

namespace mg::challenge {

class ChallengeCoinsPresenter : public Component {
public:
    // Takes the value; shows it at once only when the presenter follows the balance by itself.
    void ChangeCoins(std::int64_t coins);
    // Rolls to the value, and calls back once it is there. A hidden presenter rolls nothing and never calls back.
    void ChangeCoinsWithAnimation(std::int64_t coins, std::function<void()> onComplete = {});
    void SaveNewCoins(std::int64_t coins) { _newCoins = coins; }
    void UpdateVisuals(bool force);

    std::int64_t ShownCoins() const { return _currentCoins; }

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnBalanceChanged(std::int64_t coins);
    void OpenCoinsStore();
    Routine Roll(std::function<void()> onComplete);
    void Redraw();

    Handle<Text> _coins;
    Handle<Button> _buyCoinsButton;  // may be absent
    bool _updateAutomatically = true;
    bool _animate = true;

    std::shared_ptr<account::UserProfile> _profile;
    std::int64_t _currentCoins = 0;
    std::int64_t _newCoins = 0;
};

}  // namespace mg::challenge
