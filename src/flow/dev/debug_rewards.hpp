// The lobby's reward preview for developers: shows a set of rewards in the safe window as if they had been won. Money
// goes into the profile here alone; the server hears nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "protocol/cards/cards_fwd.hpp"

namespace mg::flow {

class DebugRewards : public Component {
public:
    struct CardRec {
        std::string name;
        bool Enabled = true;
        protocol::cards::CardType _cardType = protocol::cards::CardType::UNIT;
        std::string _cardName;
        int value = 0;
        bool isSkin = false;
        bool isNewCard = false;
    };

    void ShowRewards();

    game::SafeWindowParameters::RewardType rewardType = game::SafeWindowParameters::RewardType::Simple;
    std::string CustomTitle;
    bool AccountRewardEnabled = false;
    std::string Title;
    int Gold = 1;
    int Gem = 5;
    int Silver = 10;
    int Exp = 100;
    int Energy = 50;
    int BpWinPoints = 50;
    int ChallengeCoins = 50;
    bool NewLevel = false;
    bool AmplificationWeak = false;
    bool AmplificationStrong = false;
    bool Artifact1 = false, Artifact2 = false, Artifact3 = false, Artifact4 = false;
    bool Artifact5 = false, Artifact6 = false, Artifact7 = false, Artifact8 = false;
    std::vector<CardRec> cards;
    bool avatarsRewardEnabled = false;
    std::vector<int> avatarIds;
    bool cardBacksRewardEnabled = false;
    std::vector<int> cardBackIds;
};

}  // namespace mg::flow
