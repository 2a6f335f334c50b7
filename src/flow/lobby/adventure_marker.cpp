// Shows itself while the player has an adventure battle to play and the energy for it.
#include "account/profile/user_profile.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::flow {

class AdventureCanPlayCurrentBattleMarker : public Component {
    void OnAwake() override {
        auto* hub = net::AppService::FindCurrent();
        // With no hub or no service the pointer stays null, and Refresh then hides the object.
        if ((_adventure = hub ? hub->Find<modes::GameAdventureService>() : nullptr)) {
            _adventure->OnUserProgressChanged.Subscribe(this, [this] { Refresh(); });
        }
        _profile->Energy.OnValueChanged.Subscribe(this, &AdventureCanPlayCurrentBattleMarker::Refresh);
        // Sets the first state without waiting for a change of progress or energy. After that
        // either event runs the whole test again, which is also how a hidden object comes back.
        Refresh();
    }
    void OnDestroy() override { _adventure = nullptr; }

    void Refresh() {
        const auto battle = _adventure ? _adventure->CurrentBattle() : nullptr;
        // Energy equal to the cost is enough: for a battle that costs 6, a player with 6 sees the
        // object and one with 5 does not.
        Object().SetActive(battle && _profile->Energy >= battle->energy);
    }

    modes::GameAdventureService* _adventure = nullptr;
    std::shared_ptr<account::UserProfile> _profile = account::UserProfile::Shared();
};
MG_COMPONENT(AdventureCanPlayCurrentBattleMarker, Component);

}  // namespace mg::flow
