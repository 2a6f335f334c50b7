#include "challenge/net/service/challenge_micro_services.hpp"

#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "core/logging/proto_extensions.hpp"

namespace mg::challenge {
namespace {

namespace wire = protocol::challenge;

using Service = ChallengeNetworkService;

}  // namespace

ChallengeStoreMicroService::ChallengeStoreMicroService(const ISendRequestProvider& service,
                                                       ChallengeState& challengeState)
    : NetworkMicroService(service), _challengeState(challengeState) {}

void ChallengeStoreMicroService::OnRegistered() {
    _applyNewState = _challengeState.ApplyNewState.Subscribe(
        [this](const wire::ChallengeInfo& info) { ChangeProductsList(info.shopProducts); });
    _applyNewStateFromBattleResult =
        _challengeState.ApplyNewStateFromBattleResult.Subscribe([this](const wire::ChallengeBattleResultNotify& result) {
            if (result.isNewDifficultyReached) ChangeProductsList(result.shopProducts);
        });
}

void ChallengeStoreMicroService::OnUnregistered() {
    _applyNewState.Reset();
    _applyNewStateFromBattleResult.Reset();
}

void ChallengeStoreMicroService::BuyAndUseProduct(const std::string& productName,
                                                  const std::vector<std::string>& targetCardNameList,
                                                  net::Callback<const wire::BuyAndUseProductResponse*> callback) {
    wire::BuyAndUseProductRequest request{.productName = productName};
    request.cardName.assign(targetCardNameList.begin(), targetCardNameList.end());
    RequestWithDefaultErrorHandling(
        std::move(request),
        [callback](const wire::BuyAndUseProductResponse* response) {
            if (response) Service::Log("BuyAndUseProduct response: {}", core::ProtoToString(*response));
            callback(response);
        },
        net::EXTENDED_TIMEOUT);
}

void ChallengeStoreMicroService::ChangeProductsList(const protocol::List<wire::ChallengeProduct>& products) {
    _challengeState.ChangeProductsList(products);
    Service::Log("Products list changed: {}", core::ProtoToString(products, "products"));
}

ChallengeMoneyMicroService::ChallengeMoneyMicroService(const ISendRequestProvider& service,
                                                       ChallengeState& challengeState)
    : NetworkMicroService(service), _challengeState(challengeState) {}

void ChallengeMoneyMicroService::OnRegistered() {
    _applyNewState = _challengeState.ApplyNewState.Subscribe([this](const wire::ChallengeInfo& info) {
        _challengeState.SetCoins(info.coins);
        _challengeState.ChangeCoinsPriceList(info.prices);
    });
    _applyNewStateFromBattleResult = _challengeState.ApplyNewStateFromBattleResult.Subscribe(
        [this](const wire::ChallengeBattleResultNotify& result) { _challengeState.SetCoins(result.coins); });
}

void ChallengeMoneyMicroService::OnUnregistered() {
    _applyNewState.Reset();
    _applyNewStateFromBattleResult.Reset();
}

bool ChallengeMoneyMicroService::HandleServerMessage(const wire::GameChallengeServiceMessage& message) {
    if (!message.buyAndUseProductResponse) return false;
    if (protocol::IsOk(*message.buyAndUseProductResponse)) _challengeState.SetCoins(message.buyAndUseProductResponse->coins);
    return true;
}

void ChallengeMoneyMicroService::BuyCoins(const wire::CoinPrice& coinPrice,
                                          net::Callback<const wire::BuyCoinsResponse*> callback) {
    RequestWithDefaultErrorHandling(
        wire::BuyCoinsRequest{.coinAmount = coinPrice.coinAmount},
        [this, callback](const wire::BuyCoinsResponse* response) {
            if (response && protocol::IsOk(*response)) {
                _challengeState.SetCoins(response->totalCoins);
                _challengeState.ChangeCoinsPriceList(response->prices);
            }
            callback(response);
        },
        net::EXTENDED_TIMEOUT);
}

void ChallengeMoneyMicroService::ChangeCoins(int coins) {
    _challengeState.SetCoins(coins);
}

void ChallengeMoneyMicroService::ChangeCoinsPriceList(const protocol::List<wire::CoinPrice>& coinsPriceList) {
    _challengeState.ChangeCoinsPriceList(coinsPriceList);
}

ChallengeDeckBuilderMicroService::ChallengeDeckBuilderMicroService(const ISendRequestProvider& service)
    : NetworkMicroService(service) {}

void ChallengeDeckBuilderMicroService::UpdateDeckRequest(std::vector<wire::ChallengeCard> userDeck,
                                                         net::Callback<const wire::UpdateDeckResponse*> callback) {
    RequestWithDefaultErrorHandling(
        wire::UpdateDeckRequest{.userDeck = std::move(userDeck)},
        [callback](const wire::UpdateDeckResponse* response) {
            if (response) Service::Log("UpdateDeckResponse received: {}", core::ProtoToString(*response));
            callback(response);
        },
        net::EXTENDED_TIMEOUT);
}

ChallengeBattleRunnerMicroService::ChallengeBattleRunnerMicroService(const ISendRequestProvider& service)
    : NetworkMicroService(service) {}

void ChallengeBattleRunnerMicroService::StartChallengeBattle(net::Callback<wire::StartChallengeBattleResponse> callback,
                                                             net::ErrorCallback failed) {
    Request(
        wire::StartChallengeBattleRequest{},
        [callback](const wire::StartChallengeBattleResponse& response) {
            Service::Log("Start Challenge Battle: {}", core::ProtoToString(response));
            callback(response);
        },
        std::move(failed), net::DEFAULT_TIMEOUT);
}

ChallengeBattleResultMicroService::ChallengeBattleResultMicroService(const ISendRequestProvider& service)
    : NetworkMicroService(service) {}

bool ChallengeBattleResultMicroService::HandleServerMessage(const wire::GameChallengeServiceMessage& message) {
    if (!message.challengeBattleResultNotify) return false;
    Service::Log("Battle result received: {}", core::ProtoToString(*message.challengeBattleResultNotify));
    OnBattleResultReceived.Raise(*message.challengeBattleResultNotify);
    return true;
}

ChallengeTopMicroService::ChallengeTopMicroService(const ISendRequestProvider& service) : NetworkMicroService(service) {}

void ChallengeTopMicroService::RequestTop(net::Callback<const wire::UserChallengeProgressTopResponse*> callback) {
    Service::Log("Requesting challenge top");
    RequestWithDefaultErrorHandling(
        wire::UserChallengeProgressTopRequest{.startPlace = 0, .topSize = TopSize},
        [callback](const wire::UserChallengeProgressTopResponse* response) {
            if (response) Service::Log("Challenge top received: {}", core::ProtoToString(*response));
            callback(response);
        },
        net::DEFAULT_TIMEOUT);
}

}  // namespace mg::challenge
