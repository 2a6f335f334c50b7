// Shows the gold that comes back when the battle pass or the beginner set is bought a second time.
#pragma once

#include <string>

#include "flow/services/simple_ui_micro_service.hpp"

namespace mg::flow {

class RepurchaseUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleRepurchaseBattlePass(int goldAmount);
    void HandleRepurchaseBeginnerSetOffer(int goldAmount);

private:
    void SubscribeToEvents() override;
    void ShowRefund(int goldAmount, const std::string& titleKey);
};

}  // namespace mg::flow
