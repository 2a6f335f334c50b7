// The challenge for a player who owns every card of the game and has a full deck in the run: a run's battle result,
// from the service taking the pushed result to the state having told its listeners, and a frame of the deck builder
// while a card is dragged out of its place over the others.
#include <benchmark/benchmark.h>

#include <array>

#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_info_micro_service.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "drive/screen.hpp"
#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display.hpp"
#include "game/cards/cards_manager.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "server/frame/server.hpp"
#include "server/local_server.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"

namespace mg {
namespace {

namespace wire = protocol::challenge;

wire::ChallengeCard Card(const std::string& name, wire::CardType type, int place, int health) {
    return {.name = name, .type = type, .placeOrIndex = place, .currHealth = health, .maxHealth = 12};
}

void ApplyChallengeBattleResult(benchmark::State& state) {
    SetLogEcho(false);
    drive::Driver driver(client::Options{.headless = true});
    for (const char* line : {"server skip-intro", "await-window AcceptAgreement"}) driver.Run(line);
    // The bench answers in the server's place, whether the server knows the challenge or not.
    bool served = false;
    driver.Game().Server().Reach([&](server::Server& server) { served = server.Served().services.contains(36); });
    if (served) driver.Run("server silence 36");
    challenge::ChallengeService()->OnServiceAvailable();
    for (const char* line : {"tap Accept", "await-window Lobby"}) driver.Run(line);
    auto& collection = game::CardsManager::Current();
    protocol::cards::CardCollectionResponse owned{
        .result = protocol::cards::OperationResult{protocol::cards::ResultCode::OK}};
    const auto own = [](auto& list, const auto& cards) {
        for (const auto& card : cards) {
            list.push_back(*card);
            list.back().isUserOwned = true;
        }
    };
    own(owned.heroCards, collection.HeroCards());
    own(owned.unitCards, collection.UnitCards());
    own(owned.spellCards, collection.SpellCards());
    collection.InitCollection(owned);

    // Every unit and spell has a state in the run; the deck holds the hero, eight units and four spells.
    wire::ChallengeInfo run{.isRunning = true, .stateChangeTimeout = 3'600'000, .currentCheckpoint = 1};
    run.userDeck.push_back(Card(owned.heroCards.front().heroCard->name, wire::CardType::HERO, 1, 0));
    int place = 0;
    for (const auto& unit : owned.unitCards) {
        run.userUnits.push_back(Card(unit.unitCard->name, wire::CardType::UNIT, 0, 9));
        if (++place <= 8) run.userDeck.push_back(Card(unit.unitCard->name, wire::CardType::UNIT, place + 1, 0));
    }
    place = 0;
    for (const auto& spell : owned.spellCards) {
        run.dropoutsSpells.push_back(Card(spell.spellCard->name, wire::CardType::SPELL, 0, 1));
        if (++place <= 4) run.userDeck.push_back(Card(spell.spellCard->name, wire::CardType::SPELL, place, 0));
    }
    for (int unit = 0; unit < 8; ++unit) {
        run.enemyDeck.push_back(Card(fmt::format("Enemy {}", unit), wire::CardType::UNIT, unit + 2, 10));
    }
    run.enemyDeck.push_back(Card("Enemy Hero", wire::CardType::HERO, 0, 0));

    auto& service = *challenge::ChallengeService();
    service.GetMicroService<challenge::ChallengeInfoMicroService>()->RefreshChallengeInfoFromServer();
    driver.Game().Step(1 / 60.);
    service.OnMessageReceived(protocol::ProtoHelper::Serialize(protocol::Wrap(wire::ChallengeInfoResponse{
        .result = wire::OperationResult{.resultCode = wire::OperationResult::ResultCode::OK}, .challengeInfo = run})));

    wire::ChallengeBattleResultNotify result{.result = wire::ChallengeBattleResult::WIN,
                                             .coins = 70,
                                             .userUnits = run.userUnits,
                                             .dropoutsSpells = run.dropoutsSpells,
                                             .currentCheckpoint = 2,
                                             .enemyDeck = run.enemyDeck,
                                             .userDeck = run.userDeck};
    result.userUnits[0].currHealth = 0;
    const auto bytes = protocol::ProtoHelper::Serialize(protocol::Wrap(std::move(result)));
    for (auto _ : state) service.OnMessageReceived(bytes);

    const auto& challenge = *service.ChallengeState();
    state.counters["cards"] = double(challenge.UserHeroes().size() + challenge.UserUnits().size() +
                                     challenge.UserSpells().size());
    state.counters["deck"] = double(1 + challenge.UserDeck().Units().size() + challenge.UserDeck().Spells().size());
}
BENCHMARK(ApplyChallengeBattleResult)->Unit(benchmark::kMillisecond);

void DragCardInChallengeBuilder(benchmark::State& state) {
    SetLogEcho(false);
    drive::Driver driver({.headless = true});
    for (const char* line : {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby",
                             "server all-cards"}) {
        driver.Run(line);
    }
    // The run's deck is the starter's, which fills every place.
    for (const char* line : {"restart", "await-window Lobby", "open Challenge", "await-window Challenge", "wait 1"}) {
        driver.Run(line);
    }
    // A loop over the unit places and along the spells.
    std::array<Vec2, 6> way;
    const char* places[] = {"Player/Units/Unit1", "Player/Units/Unit2", "Player/Units/Unit4", "Player/Units/Unit3",
                            "Player/Spells/Spell1", "Player/Spells/Spell8"};
    for (std::size_t i = 0; i < way.size(); ++i) way[i] = driver.Aim(places[i]);
    driver.Press(way[0]);
    driver.Move(way[1]);
    Input& input = Input::Current();
    int frame = 0;
    for (auto _ : state) {
        // Half a second from one point to the next, three seconds round.
        const int step = frame++ % 180;
        const float t = float(step % 30) / 30.f;
        input.Push(Input::Move{glm::mix(way[step / 30], way[(step / 30 + 1) % way.size()], t)});
        driver.Game().Step(1 / 60.);
        Display::Current()->Compose();
    }
    // 1 if the card left its place under the finger, as a player's would.
    const auto* drag = drive::RequireVisible("Player/Units/Unit1").Find<ui::DragAndDrop>();
    state.counters["dragged"] = drag && drag->IsDragActivated();
    driver.Release();
}
BENCHMARK(DragCardInChallengeBuilder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg
