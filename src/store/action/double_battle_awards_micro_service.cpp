/*
 * Sends the two requests behind the silver doubling and reduces each answer to one plain value, a
 * bool for the question and an int for the take. Both handlers are tied to the service through
 * Bound, and both accept an empty callback.
 */
#include "store/action/double_battle_awards_micro_service.hpp"

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::store {

using Self = ActionDoubleBattleAwardsNetworkMicroService;

void Self::CheckDoubleBattleAwardsAvailabilityRequest(std::function<void(bool isAvailable)> callback) {
    Request(action::DoubleBattleAwardsPresentRequest{},
            Bound(this, [callback](const action::DoubleBattleAwardsPresentResponse& response) {
                LogInfo("UpdateDoubleBattleAwardsAvailability: {}", core::ProtoToString(response));
                // A refusal is passed on as false, so the caller hears of it too.
                if (callback) callback(protocol::IsOk(response));
            }));
}

// Only the amount tells: the result is the server's business.
void Self::DoubleBattleAwardsTakeRequest(std::function<void(int awardValue)> callback) {
    Request(action::DoubleBattleAwardsTakeRequest{},
            Bound(this, [callback](const action::DoubleBattleAwardsTakeResponse& response) {
                if (callback) callback(response.awardValue);
            }));
}

}  // namespace mg::store
