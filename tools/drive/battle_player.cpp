#include "drive/battle_player.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <random>
#include <set>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/engine/services/battle_game_events_processor_micro_service.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/interface/hero.hpp"
#include "battle/view/players/interface/player_mana.hpp"
#include "battle/view/players/interface/player_ui.hpp"
#include "battle/view/players/move_controller.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/window/battle_window.hpp"
#include "battle/view/window/controls/end_move_button.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "drive/screen.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/rules/wire.hpp"
#include "ui/windows/windows_manager.hpp"

#include "ui/windows/tutorials.hpp"

namespace mg::drive {
namespace {

using namespace battle;

// A whole battle takes a few minutes of game time; one that goes on far longer is stuck.
constexpr int kMaxMoves = 400;

}  // namespace

// A battle whose result is on show has been played to its end.
BattleWindow* OpenBattle() {
    BattleWindow* window = World::Current().Find<BattleWindow>();
    if (!window || window->Object().Doomed()) return nullptr;
    const ui::WindowsManager& windows = ui::WindowsManager::Current();
    for (const ui::WindowType result : {ui::WindowType::AdventureResult, ui::WindowType::TutorialResult,
                                        ui::WindowType::ArenaResult, ui::WindowType::ChallengeBattleResult}) {
        if (windows.GetOpenedWindow(result)) return nullptr;
    }
    return window;
}

namespace {

Player& Human(const BattleWindow& window) {
    return Player::Of(window.Controller().FirstPlayer());
}

// The human has a choice to make, and nothing on the board is still moving.
bool IsHumansChoice(const BattleWindow& window) {
    const BattleController& controller = window.Controller();
    const BattleModel& model = controller.Model();
    if (!window.MoveInput().HumanPossibleMoves() || model.battleState.IsPlayerMoveCompleted()) return false;
    if (Human(window).AutoMove() || model.battleState.IsPlayingCard() || !controller.CanProcessNextGameAction())
        return false;
    // Whatever the server has sent is played out first, as it may end the battle.
    if (!controller.GetMicroService<BattleGameEventsProcessorMicroService>()->IsBypassing()) return false;
    const EndMoveButton::State state = window.EndMove().CurrentState();
    if (state != EndMoveButton::State::YourMove && state != EndMoveButton::State::EndMove) return false;
    if (!std::ranges::none_of(controller.GetUnitPresenters(), &IUnitPresenter::IsInAction)) return false;
    // A card just dealt is offered before it has landed in the hand.
    return std::ranges::all_of(window.MoveInput().HumanPossibleMoves()->spellMoves, [&](const Move& move) {
        return Human(window).UI().GetCard(move.placeOrNumber) != nullptr;
    });
}

Vec2 UnitPoint(const BattleWindow& window, int place) {
    const IUnitPresenter* unit = window.Controller().GetUnitPresenter(place);
    if (!unit) throw Failure(fmt::format("the server offers place {}, where no unit stands", place));
    return static_cast<const Unit*>(unit)->CenterPosition();
}

std::vector<int> Pick(std::vector<int> places, int count, std::mt19937& dice) {
    std::ranges::shuffle(places, dice);
    places.resize(std::size_t(std::clamp(count, 1, int(places.size()))));
    return places;
}

// The number on a label below a unit's place, or -1 if it shows none.
int Shown(const UnitPlace& place, std::string_view label) {
    for (const SceneObject* object : place.Object().NearestNamed(label)) {
        if (const auto* text = object->Find<Text>(); text && object->ActiveInHierarchy()) {
            try {
                return std::stoi(text->PlainText());
            } catch (const std::exception&) {
                return -1;
            }
        }
    }
    return -1;
}

// What the board shows must be what the server holds: every living unit's health and attack, and the human's mana.
void ExpectAgreement(Driver& driver, const BattleWindow& window) {
    std::optional<protocol::battle::GameState> held;
    driver.Game().Server().Arrange([&](server::Call& call) {
        if (const auto table = call.store.FindTable(call.Me().id)) {
            held = server::rules::StateSeenFrom(table->battle, table->terms.seat);
        }
    });
    if (!held) return;
    std::vector<std::string> differences;
    for (const PlayerState& side : held->playerStates) {
        for (const UnitCardState& unit : side.unitStates) {
            if (unit.currHealthValue <= 0 || unit.isHide) continue;
            const auto* shown = static_cast<const Unit*>(window.Controller().GetUnitPresenter(unit.placeNum));
            if (!shown) {
                differences.push_back(fmt::format("no unit stands on place {}", unit.placeNum));
                continue;
            }
            const UnitPlace& place = *shown->GetUnitPlace();
            if (Shown(place, "Health") != unit.currHealthValue || Shown(place, "Attack") != unit.currAttackValue) {
                differences.push_back(fmt::format("place {} shows {}/{} for {}/{}", unit.placeNum,
                                                  Shown(place, "Attack"), Shown(place, "Health"), unit.currAttackValue,
                                                  unit.currHealthValue));
            }
        }
        if (side.playerPlace == window.Controller().Model().playerPlace &&
            Human(window).UI().Mana().ManaValue() != side.mana) {
            differences.push_back(
                fmt::format("the human's mana shows {} for {}", Human(window).UI().Mana().ManaValue(), side.mana));
        }
    }
    if (!differences.empty())
        throw Failure(fmt::format("the board is not the server's: {}", fmt::join(differences, "; ")));
}

// Whether a press here reaches the board: a step's sheet, its hold and the click locker take every press but those at
// what the step points at, and whatever lies over the battle, as the mail that the menu's feedback has made ready,
// takes them all.
bool IsOpen(const BattleWindow& window, Vec2 point) {
    const SceneObject* hit = HitTest(point);
    if (!hit || !hit->IsWithin(window.Object())) return false;
    const flow::TutorialController* tutorials = flow::TutorialController::Instance();
    return !tutorials || !hit->IsWithin(tutorials->Object());
}

// Where a player led by a tutorial presses a unit: at a part of it that nothing covers (the spread hand, a badge, the
// step's sheet), as a player aims at what is seen; none where all of it is covered.
std::optional<Vec2> LedUnitPoint(const BattleWindow& window, int place) {
    auto* unit = static_cast<Unit*>(window.Controller().GetUnitPresenter(place));
    if (!unit) return std::nullopt;
    const std::optional<Vec2> point = ReachOf(unit->Object()).point;
    if (!point || !IsOpen(window, *point)) return std::nullopt;
    return point;
}

enum class Kind { Attack, Ability, Spell, Hero, EndTurn };

// What a step that waits for a move asks for, by its name; the sheet shows the rest.
std::optional<Kind> KindAskedFor(ui::TutorialCommandType command) {
    const std::string_view name = EnumName(command);
    if (name.find("HeroAbility") != name.npos) return Kind::Hero;
    if (name.find("UseCard") != name.npos) return Kind::Spell;
    if (name.find("EndTurn") != name.npos) return Kind::EndTurn;
    return std::nullopt;
}

}  // namespace

class BattlePlayer::Moves {
public:
    Moves(Driver& driver, std::uint32_t seed) : _driver(driver), _dice(seed) {}

    void Play() {
        for (int moves = 0; moves < kMaxMoves; ++moves) {
            // On auto move the server plays for the human, and a turn that changes hands counts as progress.
            const auto turn = [] {
                return OpenBattle() ? OpenBattle()->Controller().Model().battleState.CurrentTurnPlace() : 0;
            };
            const int turnBefore = turn();
            _driver.Await([&] { return !OpenBattle() || IsHumansChoice(*OpenBattle()) || turn() != turnBefore; },
                          "the human's turn");
            BattleWindow* window = OpenBattle();
            if (!window) {
                if (!_played.empty()) _driver.Say(fmt::format("played {}", fmt::join(_played, " ")));
                return;
            }
            if (!IsHumansChoice(*window)) continue;
            ExpectAgreement(_driver, *window);
            const PossibleMovesPtr offered = window->MoveInput().HumanPossibleMoves();
            const Offer offer = Choices(*window, *offered, false);
            if (offer.kinds.empty()) throw Failure("the server offers the human nothing to do");
            MakeMove(*window, *offered, offer, false);
            _driver.Await([&] { return !OpenBattle() || OpenBattle()->MoveInput().HumanPossibleMoves() != offered; },
                          "the move to be taken");
        }
        throw Failure(fmt::format("the battle has not ended after {} moves", kMaxMoves));
    }

    bool MoveWhereLed() {
        BattleWindow* window = OpenBattle();
        if (!window || !IsHumansChoice(*window)) return false;
        const PossibleMovesPtr offered = window->MoveInput().HumanPossibleMoves();
        Offer offer = Choices(*window, *offered, true);
        const auto step = ui::Tutorials::StartedTutorialStep();
        // A player asked for one kind of move makes no other, even while it cannot be made.
        if (const auto asked = step && step->activated ? KindAskedFor(step->command) : std::nullopt)
            std::erase_if(offer.kinds, [&](Kind kind) { return kind != *asked; });
        if (offer.kinds.empty()) return false;
        MakeMove(*window, *offered, offer, true);
        return true;
    }

private:
    // The moves of the server's offer by kind, each kind as often in the draw as it is likely to be chosen; where a
    // tutorial leads, only those whose presses start where its sheet lets them through.
    struct Offer {
        std::vector<Kind> kinds;
        std::vector<const Move*> attacks, abilities, spells;
    };

    Offer Choices(const BattleWindow& window, const PossibleMoves& moves, bool led) const {
        Offer offer;
        const auto open = [&](const auto& all, auto from) {
            std::vector<const Move*> kept;
            for (const Move& move : all)
                if (!led || IsOpen(window, from(move))) kept.push_back(&move);
            return kept;
        };
        const auto atUnit = [&](const auto& all) {
            std::vector<const Move*> kept;
            for (const Move& move : all)
                if (!led || LedUnitPoint(window, move.placeOrNumber)) kept.push_back(&move);
            return kept;
        };
        offer.attacks = atUnit(moves.unitAttackMoves);
        offer.abilities = atUnit(moves.unitAbilityMoves);
        offer.kinds.insert(offer.kinds.end(), 3 * offer.attacks.size(), Kind::Attack);
        if (!offer.abilities.empty()) offer.kinds.push_back(Kind::Ability);
        // A card not yet played in this battle is the likeliest choice, so that a few battles play every card.
        const std::vector<const Move*> fresh = FreshSpells(window, moves);
        // Mana is saved up for a fresh card that costs more than there is, unless a tutorial says what to spend it on.
        const bool saving = !led && fresh.empty() && HoldsFreshCard(window);
        offer.spells =
            fresh.empty() ? open(moves.spellMoves, [&](const Move& move) { return CardPoint(window, move); }) : fresh;
        if (led)
            std::erase_if(offer.spells, [&](const Move* move) { return !IsOpen(window, CardPoint(window, *move)); });
        if (!offer.spells.empty() && !saving)
            offer.kinds.insert(offer.kinds.end(), fresh.empty() ? 2 : 12, Kind::Spell);
        if (moves.heroMove && !moves.heroMove->targetPlaces.empty() && !saving &&
            (!led || IsOpen(window, Human(window).UI().GetHero().AbilityPosition())))
            offer.kinds.push_back(Kind::Hero);
        const auto* button = World::Current().Find<EndMoveButton>();
        if (moves.isEndTurnAvailable && (!led || (button && IsOpen(window, button->Object().WorldBounds().Center()))))
            offer.kinds.push_back(Kind::EndTurn);
        return offer;
    }

    static Vec2 CardPoint(const BattleWindow& window, const Move& move) {
        const Card* card = Human(window).UI().GetCard(move.placeOrNumber);
        return card ? card->Position() : Vec2{0, 0};
    }

    void MakeMove(BattleWindow& window, const PossibleMoves& moves, const Offer& offer, bool led) {
        switch (Any(offer.kinds)) {
        case Kind::Attack: return UnitMove(window, *Any(offer.attacks), led);
        case Kind::Ability: return UnitMove(window, *Any(offer.abilities), led);
        case Kind::Spell: return SpellMove(window, *Any(offer.spells));
        case Kind::Hero: return HeroMove(window, *moves.heroMove);
        case Kind::EndTurn: return _driver.Tap(_driver.Aim("Turn/EndMove/Button"));
        }
    }

    template <class Moves>
    const typename Moves::value_type& Any(const Moves& moves) {
        return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(_dice)];
    }

    static std::string CardName(const Card& card) {
        const SpellCardModel* face = card.SpellCardStateModel()->SpellCard();
        return face ? face->name : "";
    }

    bool HoldsFreshCard(const BattleWindow& window) const {
        return std::ranges::any_of(
            window.Controller().FirstPlayer().PlayerModel().spellHand,
            [&](const SpellStatePtr& card) { return card->SpellCard() && !_played.contains(card->SpellCard()->name); });
    }

    std::vector<const Move*> FreshSpells(const BattleWindow& window, const PossibleMoves& moves) const {
        std::vector<const Move*> fresh;
        for (const Move& move : moves.spellMoves) {
            const Card* card = Human(window).UI().GetCard(move.placeOrNumber);
            if (card && !_played.contains(CardName(*card))) fresh.push_back(&move);
        }
        return fresh;
    }

    // Led by a tutorial, the next press waits for the step that the last one showed, and goes where it lets through.
    std::optional<Vec2> LedTarget(const BattleWindow& window, const std::vector<int>& places) {
        constexpr int kPatienceFrames = 180;
        for (int frame = 0; frame < kPatienceFrames; ++frame) {
            if (OpenBattle() != &window) return std::nullopt;
            std::vector<Vec2> open;
            for (const int place : places) {
                if (const auto point = LedUnitPoint(window, place)) open.push_back(*point);
            }
            if (!open.empty()) return Any(open);
            _driver.Step();
        }
        return std::nullopt;
    }

    // By clicks, or by a drag for the last target; by clicks alone where a tutorial leads.
    void UnitMove(BattleWindow& window, const Move& move, bool led) {
        const std::vector<int> targets = Pick(move.targetPlaces, move.numberOfTargets, _dice);
        const Vec2 from = led ? LedUnitPoint(window, move.placeOrNumber).value_or(UnitPoint(window, move.placeOrNumber))
                              : UnitPoint(window, move.placeOrNumber);
        const bool drag = !led && std::uniform_int_distribution(0, 1)(_dice) == 1;
        _driver.Tap(from);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            // The battle may have ended with the last blow.
            if (OpenBattle() != &window) return;
            if (led) {
                const auto target = LedTarget(window, move.targetPlaces);
                if (!target) return;
                _driver.Tap(*target);
                continue;
            }
            const Vec2 to = UnitPoint(window, targets[i]);
            if (drag && i + 1 == targets.size()) {
                _driver.Drag(from, to);
            } else {
                _driver.Tap(to);
            }
        }
    }

    void SpellMove(BattleWindow& window, const Move& move) {
        const Card* card = Human(window).UI().GetCard(move.placeOrNumber);
        if (!card)
            throw Failure(fmt::format("the server offers card {}, which is not in the hand", move.placeOrNumber));
        _played.insert(CardName(*card));
        const Vec2 to = move.targetType == TargetType::UNITS ? UnitPoint(window, Pick(move.targetPlaces, 1, _dice)[0])
                                                             : Vec2{0, 60};
        _driver.Drag(card->Position(), to);
    }

    void HeroMove(BattleWindow& window, const Move& move) {
        const Vec2 from = Human(window).UI().GetHero().AbilityPosition();
        _driver.Drag(from, UnitPoint(window, Pick(move.targetPlaces, 1, _dice)[0]));
    }

    Driver& _driver;
    std::mt19937 _dice;
    std::set<std::string> _played;
};

BattlePlayer::BattlePlayer(Driver& driver, std::uint32_t seed) : _moves(std::make_unique<Moves>(driver, seed)) {}
BattlePlayer::~BattlePlayer() = default;

void BattlePlayer::Play() {
    _moves->Play();
}

bool BattlePlayer::MoveWhereLed() {
    return _moves->MoveWhereLed();
}

}  // namespace mg::drive
