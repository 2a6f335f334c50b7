// Our codec beside the stock library's generated code, on the same messages.
#include <benchmark/benchmark.h>

#include "protocol/cards/cards.hpp"
#include "protocol/cards/cards.pb.h"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/battle.pb.h"

namespace mg::protocol {
namespace {

namespace stock = com::brackwell::messages::game;

card::HeroCard Hero() {
    return {"witch", card::HeroClass::WITCH, card::HeroAbilityType::HAT_POISON, 2, 1, 3};
}

card::UnitCard Unit(int number) {
    return {fmt::format("Bonereaver{}", number),
            card::UnitAttackType::UAT_RANGED,
            4,
            card::UnitAbilityType::UAB_POISON,
            2,
            18};
}

// The same effect is listed twice, so that each spell carries a repeated nested message with a
// repeated field of its own.
card::SpellCard Spell(int number) {
    const card::SpellCardEffect effect{.effectType = card::SpellEffectType::SE_DAMAGE,
                                       .primaryEffectValue = 5,
                                       .targetType = card::SpellEffectTargetType::SET_SELECTED,
                                       .targetFilters = {card::SpellEffectTargetFilter::SET_ENEMY}};
    return {.name = fmt::format("Skyfall{}", number), .cost = 3, .effects = {effect, effect}};
}

// The middle of a battle between two full decks.
battle::GameState GameState() {
    // One state with nearly every shape the codec meets: nested messages, lists of numbers, lists
    // of messages and enums.
    battle::GameState state{.gameConsts = battle::GameConsts{10, 5, 1, 3, {1, 2, 3, 4, 5, 6}}, .roundNumber = 4};
    for (int side = 1; side <= 2; ++side) {
        battle::PlayerState player{.playerPlace = side, .heroState = battle::HeroCardState{Hero(), 7}, .mana = 4};
        for (int i = 0; i < 6; ++i) {
            const battle::UnitEffect poison{
                .id = i, .effectType = battle::UnitEffectType::UE_POISONED, .effectValue = 2};
            // The second value runs on across the sides: side 1 gets 6 to 11 and side 2 gets 12 to
            // 17, so no two units share one.
            player.unitStates.push_back({Unit(i), side * 6 + i, 4, 18, 11, {poison}, true});
        }
        // Of the 16 spells, the first 5 go to the hand and the other 11 to the deck.
        for (int i = 0; i < 16; ++i)
            (i < 5 ? player.spellHandStates : player.spellDeckStates).push_back({Spell(i), i, 3, 2});
        state.playerStates.push_back(std::move(player));
    }
    for (int i = 0; i < 6; ++i) {
        state.possibleMoves.Ensure().unitAttackMoves.push_back({.placeOrNumber = i, .targetPlaces = {7, 8, 9}});
    }
    // The actions form a tree with up to three children to a node. Entry 7 is node 8 under node 2,
    // and entries 0 to 2 hang from 0, so a parent's number is always lower than its child's.
    for (int i = 0; i < 60; ++i) {
        state.actionHistory.push_back({.actionType = battle::GameActionType::UNIT_DAMAGE,
                                       .selectedUnitPlace = i % 12,
                                       .unitDamage = 4,
                                       .unitCurrHealth = 11,
                                       .currentNode = i + 1,
                                       .parentNode = i / 3});
    }
    return state;
}

// The large sample: 6 heroes, 97 units and 97 spells make 200 cards. Each repeats the 91 bytes of
// description, about 18 KB in all, so copying text weighs heavily here.
cards::GameCardsServiceMessage Collection() {
    const std::string title = "Bonereaver";
    const std::string text =
        "Rose from the marsh with an axe in each hand, and has not put either down since that night.";
    const List<cards::CardSkinInfo> skins{{0, cards::SkinRarity::COMMON, title, true},
                                          {1, cards::SkinRarity::EPIC, title}};
    cards::CardCollectionResponse collection{cards::OperationResult{cards::ResultCode::OK}};
    for (int i = 0; i < 6; ++i)
        collection.heroCards.push_back({.heroCard = Hero(), .title = title, .description = text, .skins = skins});
    for (int i = 0; i < 97; ++i) {
        collection.unitCards.push_back({.unitCard = Unit(i),
                                        .title = title,
                                        .description = text,
                                        .level = 5,
                                        .points = 1200,
                                        .levelUpPoints = 2000,
                                        .levelUpCost = 500,
                                        .levelUpMoney = "silver",
                                        .isUserOwned = true,
                                        .skins = skins});
        collection.spellCards.push_back({Spell(i), title, text, 3, {{card::SpellEffectType::SE_DAMAGE, 6}}, true});
    }
    return Wrap(std::move(collection));
}

// The small sample, where the fixed cost of handling a message shows. It is wrapped in the same
// service message as the collection, so both are read as one type.
cards::GameCardsServiceMessage Request() {
    return Wrap(cards::CardInfoRequest{"Knight", cards::CardType::UNIT, 3});
}

// Make is one of the sample functions above, and its return type tells Deserialize what to read.
// The bytes are written once before the loop, so only reading is timed.
template <auto Make>
void ReadOurs(benchmark::State& state) {
    const Bytes bytes = ProtoHelper::Serialize(Make());
    // Without DoNotOptimize the compiler could drop a result that nobody uses.
    for (auto _ : state) benchmark::DoNotOptimize(ProtoHelper::Deserialize<decltype(Make())>(bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <auto Make>
void WriteOurs(benchmark::State& state) {
    // Built before the loop, so the cost of making the sample stays out of the time.
    const auto message = Make();
    for (auto _ : state) benchmark::DoNotOptimize(ProtoHelper::Serialize(message));
}

// The partial forms, because our codec does not check for required fields either.
template <auto Make, class Stock>
void ReadStock(benchmark::State& state) {
    // Our codec writes the input here too, so both readers are given the very same bytes.
    const Bytes bytes = ProtoHelper::Serialize(Make());
    // A new message each time, so that making and destroying it is counted, as it is for the
    // object that our Deserialize returns.
    for (auto _ : state) benchmark::DoNotOptimize(Stock().ParsePartialFromString(bytes));
}

template <auto Make, class Stock>
void WriteStock(benchmark::State& state) {
    // Filled from our bytes rather than field by field, so both writers start from the same
    // content.
    Stock message;
    // The full parse is used here, outside the timed loop, so a missing required field is caught
    // as well as malformed bytes. After SkipWithError the loop below runs no iterations.
    if (!message.ParseFromString(ProtoHelper::Serialize(Make()))) state.SkipWithError("The sample cannot be read");
    for (auto _ : state) benchmark::DoNotOptimize(message.SerializePartialAsString());
}

// Registers four benchmarks for a sample, named like "Protocol/GameState/read/ours". It returns
// true only so that the calls can be chained in an initializer.
template <auto Make, class Stock>
bool Compare(const std::string& sample) {
    const std::string name = "Protocol/" + sample;
    benchmark::RegisterBenchmark((name + "/read/ours").c_str(), ReadOurs<Make>);
    benchmark::RegisterBenchmark((name + "/read/stock").c_str(), ReadStock<Make, Stock>);
    benchmark::RegisterBenchmark((name + "/write/ours").c_str(), WriteOurs<Make>);
    benchmark::RegisterBenchmark((name + "/write/stock").c_str(), WriteStock<Make, Stock>);
    return true;
}

// Initializing this constant is what registers the benchmarks, ahead of the run. The operands are
// evaluated from left to right, and a false from one would leave out those after it.
const bool kRegistered = Compare<GameState, stock::module::cards::GameState>("GameState") &&
                         Compare<Collection, stock::cards::service::GameCardsServiceMessage>("Collection") &&
                         Compare<Request, stock::cards::service::GameCardsServiceMessage>("Request");

}  // namespace
}  // namespace mg::protocol
