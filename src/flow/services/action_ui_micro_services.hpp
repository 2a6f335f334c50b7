// Turn what the action service learns of offers and bonuses into windows: the daily bonus, the returning player's
// bonus, the welcome of a returning beginner, the beginner set and the adventure's progress offer. Each offer is
// shown through its info at most once after a login or a reconnect; purchases and awards are shown every time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/account/action.hpp"

namespace mg::store {
class ActionAdventureProgressOfferNetworkMicroService;
class ActionBeginnerSetOfferNetworkMicroService;
class ActionDailyBonusNetworkMicroService;
class ActionReturnBeginnerUserNetworkMicroService;
class ActionReturnUserBonusNetworkMicroService;
}  // namespace mg::store

namespace mg::flow {

namespace action = protocol::action;

class ActionReturnUserBonusUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleReturnUserBonusAvailableAction(const action::ReturnUserBonusInfoResponse& info);

private:
    void SubscribeToEvents() override;
};

class ActionReturnBeginnerUserUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleReturnBeginnerUserActionInfoChanged(const action::ReturnNoviceUserActionInfoResponse& info);

private:
    void SubscribeToEvents() override;
    void HandleAwardTaken(const action::ReturnNoviceUserAwardTakeResponse& response);

    Handle<store::ActionReturnBeginnerUserNetworkMicroService> _returnBeginnerUserNetworkMicroService;
    bool _isReturnBeginnerUserWindowHasBeenAlreadyOpened = false;
};

class ActionBeginnerSetOfferUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleBeginnerSetOfferInfoUpdated(const action::BeginnerSetOfferInfoResponse& info);
    void HandleBeginnerSetOfferPurchase(const action::BeginnerSetOfferPurchaseNotification& notification);

private:
    void SubscribeToEvents() override;

    Subscription _infoUpdated;
};

class ActionDailyBonusUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleDailyBonusInfoUpdated(const action::UserLoginAwardsResponse& info);

private:
    void SubscribeToEvents() override;

    Subscription _infoUpdated;
};

class ActionAdventureProgressOfferUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleAdventureProgressOfferInfoChanged(const action::AdvProgressOfferInfo* offerInfo);
    void HandleAdventureProgressOfferPurchased(const action::AdvProgressOfferPurchaseNotification& notification);
    void HandleAdventureProgressOfferRepurchased(int refundGoldAmount);
    void ShowAdventureProgressOfferReward(const action::AdvProgressOfferTakeResponse& answer);

private:
    void SubscribeToEvents() override;
    void ShowOfferWindow();
    void ChooseUnitAndTakeOffer(const std::vector<std::string>& unitsList, int experience);
    void TakeAdventureProgressOfferOnServer(const std::string& unitCardName);

    Handle<store::ActionAdventureProgressOfferNetworkMicroService> _adventureProgressOfferNetworkMicroService;
    Subscription _infoChanged;
};

}  // namespace mg::flow
