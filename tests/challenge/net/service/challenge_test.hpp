// The game logged in on its own server, with the test answering in place of the challenge's server.
#pragma once

#include <string>
#include <vector>

#include "account/account_test.hpp"
#include "challenge/net/data/challenge_data_extensions.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "game/cards/cards_manager.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/modes/challenge.hpp"

namespace mg::challenge {

namespace wire = protocol::challenge;
using Code = wire::OperationResult::ResultCode;

// With no argument this is a success, so a test names a code only where it wants a refusal.
inline wire::OperationResult Result(Code code = Code::OK) {
    return {.resultCode = code};
}
// Health left out is 0 of 0, which the deck below uses for entries that only give a card its
// place.
inline wire::ChallengeCard Card(std::string name, wire::CardType type, int place, int health = 0, int maxHealth = 0) {
    return {.name = std::move(name), .type = type, .placeOrIndex = place, .currHealth = health, .maxHealth = maxHealth};
}

// Derived tests start logged in, with the names of the player's own cards gathered but no run
// described yet. They call Describe first, then Answer for each later request.
class ChallengeTest : public account::AccountTest {
protected:
    ChallengeTest() {
        // The server may not know the challenge yet; the test speaks for it either way.
        bool served = false;
        // The next two lines read served, so they rely on the callback having run by the time
        // Reach returns.
        driver.Game().Server().Reach([&](server::Server& server) { served = server.Served().services.contains(36); });
        // Silencing comes before Enter, because the service asks for the run at login and a real
        // answer would compete with the one that Describe gives. Where the server lacks the
        // service, its arrival is reported by hand instead.
        if (served) Do("server silence 36");
        if (!served) Service().OnServiceAvailable();
        Enter();
        // Names are kept in the collection's order. Running and Deck index them unchecked, so the
        // player must own at least one hero, two units and one spell.
        const auto& collection = game::CardsManager::Current();
        for (const auto& hero : collection.HeroCards()) {
            if (hero->isUserOwned) heroes.push_back(hero->heroCard->name);
        }
        for (const auto& unit : collection.UnitCards()) {
            if (unit->isUserOwned) units.push_back(unit->unitCard->name);
        }
        for (const auto& spell : collection.SpellCards()) {
            if (spell->isUserOwned) spells.push_back(spell->spellCard->name);
        }
    }

    static ChallengeNetworkService& Service() { return net::Service<ChallengeNetworkService>(); }
    // The cast is to a reference, so a state of another type throws std::bad_cast here instead of
    // giving a null to follow.
    static ChallengeState& State() { return dynamic_cast<ChallengeState&>(*Service().ChallengeState()); }
    template <class MicroService>
    static MicroService& Micro() {
        return *Service().GetMicroService<MicroService>();
    }

    template <class Message>
    void Answer(Message message) {
        // A message that is already the service's envelope goes in as it stands; a bare response
        // is wrapped in one first.
        if constexpr (std::is_same_v<Message, wire::GameChallengeServiceMessage>) {
            Receive<ChallengeNetworkService>(message);
        } else {
            Receive<ChallengeNetworkService>(protocol::Wrap(std::move(message)));
        }
        // The step is taken here, so tests check the outcome straight after Answer without a step
        // of their own.
        Step();
    }
    // A run under way: the first owned hero, two units at places 2 and 3, a spell in slot 1; the second unit wounded.
    wire::ChallengeInfo Running(std::int64_t stateChangeTimeout = 3'600'000) const {
        // Only the second unit is listed with figures of its own, 2 of 9, and tests count on them:
        // it is the one target for a heal, and a refused heal must leave it at 2.
        return {.isRunning = true,
                .stateChangeTimeout = stateChangeTimeout,
                .checkpoints = {{.number = 1}, {.number = 2}, {.number = 3, .type = wire::ChallengeCheckpointType::FINAL}},
                .currentCheckpoint = 1,
                .userUnits = {Card(units[1], wire::CardType::UNIT, 0, 2, 9)},
                .enemyDeck = {Card("Enemy Hero", wire::CardType::HERO, 0), Card("Enemy Unit", wire::CardType::UNIT, 2, 5, 5)},
                .shopProducts = {{.name = "heal", .cost = 10}},
                .coins = 40,
                .difficulty = 1,
                .userDeck = Deck(),
                .prices = {{.coinAmount = 100, .goldPrice = 5}}};
    }
    protocol::List<wire::ChallengeCard> Deck() const {
        return {Card(heroes[0], wire::CardType::HERO, 0), Card(units[0], wire::CardType::UNIT, 2),
                Card(units[1], wire::CardType::UNIT, 3), Card(spells[0], wire::CardType::SPELL, 1)};
    }
    // Answers the request for the run that the service sent at login.
    void Describe(wire::ChallengeInfo info) {
        Answer(wire::ChallengeInfoResponse{.result = Result(), .challengeInfo = std::move(info)});
    }
    // Counts the requests heard so far, the one sent at login among them, so a test that looks for
    // a new request compares with an earlier count.
    int InfoRequests() { return int(Heard("ChallengeInfoRequest").size()); }

    std::vector<std::string> heroes, units, spells;
};

}  // namespace mg::challenge
