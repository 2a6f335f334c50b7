// The verb that plays the game as a restless player on a bad line: it taps, drags and presses back at random on what is
// on the screen while the server loses, delays, repeats, refuses and spoils its answers, closes the socket and
// restarts. Once the faults stop, the player must be able to reach the lobby through what is on the screen.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

#include "app/localization/l10n.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_model.hpp"
#include "battle/view/players/hand/card_place.hpp"
#include "battle/view/players/interface/player_ui.hpp"
#include "battle/view/players/move_controller.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/window/battle_window.hpp"
#include "battle/view/window/controls/battle_menu.hpp"
#include "client/client.hpp"
#include "drive/battle_player.hpp"
#include "drive/driver.hpp"
#include "drive/screen.hpp"
#include "engine/async/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "flow/tutorial/tutorial_spotlight.hpp"
#include "server/frame/server.hpp"
#include "server/local_server.hpp"
#include "ui/windows/tutorial_command_handler.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::drive {
namespace {

using server::Fault;
using server::Server;

// The player gives up on reaching the lobby after this long without faults, or while a tutorial leads, after this long
// on one of its steps, or in a battle, after this long in one turn.
constexpr double kRecoverySeconds = 180;
// However well a tutorial goes, all four are played through in far less.
constexpr double kLongestRecoverySeconds = 1800;
// A silence or a stopped server lasts no longer than this.
constexpr double kLongestOutageSeconds = 20;
// Faults strike this often on average, so that between them the player gets somewhere.
constexpr double kSecondsBetweenFaults = 6;
// The buttons that lead along the road, which a player looks for more than the others.
constexpr std::array<std::string_view, 12> kRoadButtons{"Accept", "Adventure", "zone_item", "battle_common",
                                                        "Start",  "Ok",        "Take",      "Skip",
                                                        "Button", "EndMove",   "Close",     "Play"};

bool LobbyReady() {
    const auto* manager = app::AllServices::Find<ui::WindowsManager>();
    const ui::Window* top = manager ? manager->GetTopWindow() : nullptr;
    return top && top->Type() == ui::WindowType::Lobby && top->Active() && !manager->IsProgressShown();
}

std::string TopWindowName() {
    const auto* manager = app::AllServices::Find<ui::WindowsManager>();
    const ui::Window* top = manager ? manager->GetTopWindow() : nullptr;
    std::string name = top ? std::string(EnumName(top->Type())) : "no window";
    if (manager && manager->IsProgressShown()) name += " under the progress overlay";
    return name;
}

bool Quit() {
    return World::Current().ExitCode().has_value();
}

// The tutorial's step that is on the screen, or none.
std::optional<ui::TutorialStep> ShownStep() {
    auto step = ui::Tutorials::StartedTutorialStep();
    if (step && !step->activated) step.reset();
    return step;
}

// How far the open battle has come, turn by turn: a battle that a tutorial keeps from being given up is played to its
// end, which can take longer than the player waits in one place, and it is still going as long as turns change hands.
std::optional<std::pair<int, int>> BattleTurn() {
    const battle::BattleWindow* window = OpenBattle();
    if (!window) return std::nullopt;
    const battle::BattleModel& model = window->Controller().Model();
    return std::pair(model.roundNumber, model.battleState.CurrentTurnPlace());
}

std::string StepName(const ui::TutorialStep& step) {
    return fmt::format("{}/{}", EnumName(step.tutorial), EnumName(step.command));
}

// Where a tap completes the step that is shown: the middle of its handler's area, on the screen. None while a step is
// on its way, or waits for something else than a tap. A handler hears every press inside its area, whatever lies over
// it, as the narrator's bubble does.
std::vector<Vec2> TutorialAreas() {
    std::vector<Vec2> areas;
    const auto* controller = ui::ITutorialController::Instance();
    if (!controller || controller->IsCommandExecutionLocked()) return areas;
    const Rect view = Camera::Current().View();
    for (const auto* handler : World::Current().FindAll<ui::TutorialCommandHandler>()) {
        const Rect area = handler->Object().WorldBounds().Intersection(view);
        if (handler->ActiveAndEnabled() && handler->ExecutesOnClick() && !area.Empty()) areas.push_back(area.Center());
    }
    return areas;
}

// What a tap can change, as the player sees it: the tutorial's step, the window on top, and in a battle the turn, the
// moves offered, the unit chosen and whether the hand is spread.
std::string Situation() {
    const auto step = ui::Tutorials::StartedTutorialStep();
    std::string seen = fmt::format("{} {}", step ? StepName(*step) : "-", TopWindowName());
    if (step) seen += fmt::format(" {}{}", step->activated, step->waiting);
    if (const battle::BattleWindow* window = OpenBattle()) {
        const battle::BattleModel& model = window->Controller().Model();
        seen += fmt::format(" {}/{} {} {} {}", model.roundNumber, model.battleState.CurrentTurnPlace(),
                            fmt::ptr(window->MoveInput().HumanPossibleMoves().get()),
                            fmt::ptr(window->MoveInput().CurrentMoveUnit()),
                            battle::Player::Of(window->Controller().FirstPlayer()).UI().ActiveCardPlace().HasCards());
    }
    return seen;
}

class Chaos {
public:
    Chaos(Driver& driver, std::uint32_t seed) : _driver(driver), _dice(seed), _battle(driver, seed) {}

    void Run(double minutes) {
        const double end = Now() + minutes * 60;
        while (Now() < end) {
            try {
                Act();
            } catch (const Failure&) {
                // Whatever moved away under the pointer, or a game that quit in the middle of a tap.
            }
            EndOutages(false);
            if (Quit()) StartAgain();
            KeepErrors();
            if (const auto* manager = app::AllServices::Find<ui::WindowsManager>(); manager && manager->GetTopWindow())
                _seen.insert(std::string(EnumName(manager->GetTopWindow()->Type())));
            if (const auto step = ShownStep()) _steps.insert(step->command);
        }
        Recover();
        KeepErrors();
        const auto waiting = ui::Tutorials::StartedTutorialStep();
        _driver.Say(fmt::format("{} actions, {} faults, {} starts; the lobby after {:.0f} s, {}", _actions, _faults,
                                _starts, _recoverySeconds,
                                waiting ? fmt::format("the tutorial waits on {}", StepName(*waiting))
                                     : std::string("no tutorial under way")));
        _driver.Say(fmt::format("seen: {}", fmt::join(_seen, " ")));
        if (!_steps.empty()) {
            std::vector<std::string_view> steps;
            for (const ui::TutorialCommandType step : _steps) steps.push_back(EnumName(step));
            _driver.Say(fmt::format("tutorial steps shown: {}", fmt::join(steps, " ")));
        }
        for (const auto& [line, count] : _errors) _driver.Say(fmt::format("logged {} times: {}", count, line));
    }

private:
    double Chance() { return std::uniform_real_distribution<double>(0, 1)(_dice); }

    template <class T>
    const T& Any(const std::vector<T>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(_dice)];
    }

    // The time played, over every start of the game: each start has a clock of its own, which begins at nought.
    double Now() const { return _playedBefore + Clock::Current().RealTime(); }

    // Faults make the game log errors, which are told at the end, once each.
    void KeepErrors() {
        constexpr std::size_t kLongest = 160;
        for (std::string& line : _driver.Log().TakeSurprises()) {
            line.resize(std::min({line.size(), line.find('\n'), kLongest}));
            ++_errors[line];
        }
    }

    void Act() {
        ++_actions;
        if (Now() >= _nextFault) {
            _nextFault = Now() + std::exponential_distribution<double>(1 / kSecondsBetweenFaults)(_dice);
            return Strike();
        }
        const double roll = Chance();
        if (roll < 0.3) return TapSomething(true);
        if (roll < 0.6) return TapSomething(false);
        if (roll < 0.65) return TapAnywhere();
        if (roll < 0.75) return DragSomething();
        if (roll < 0.80) return _driver.Strike(KeyCode::Escape);
        return _driver.WaitSlowly(std::uniform_real_distribution<double>(0.1, 3)(_dice));
    }

    std::vector<SceneObject*> Tappable() {
        std::vector<SceneObject*> found;
        for (SceneObject* object : VisibleObjects())
            if (TakesPointer(*object)) found.push_back(object);
        return found;
    }

    void TapSomething(bool onTheRoad) {
        // A tutorial's step offers the area that a tap completes it by, and the one control that its sheet leaves open.
        if (const auto areas = TutorialAreas(); !areas.empty() && (onTheRoad || Chance() < 0.3))
            return _driver.Tap(Any(areas));
        auto tappable = Tappable();
        if (ShownStep()) std::erase_if(tappable, [](SceneObject* object) { return !ReachOf(*object).point; });
        if (onTheRoad) {
            std::erase_if(tappable, [](const SceneObject* object) {
                return std::ranges::find(kRoadButtons, object->name) == kRoadButtons.end();
            });
        }
        if (tappable.empty()) return _driver.Step();
        const Reach reach = ReachOf(*Any(tappable));
        if (reach.point) return _driver.Tap(*reach.point);
        _driver.Step();
    }

    Vec2 AnyPoint() {
        const Rect view = Camera::Current().View();
        return {std::uniform_real_distribution<float>(view.min.x, view.max.x)(_dice),
                std::uniform_real_distribution<float>(view.min.y, view.max.y)(_dice)};
    }

    void TapAnywhere() { _driver.Tap(AnyPoint()); }

    void DragSomething() {
        const auto tappable = Tappable();
        const auto from = tappable.empty() ? std::nullopt : ReachOf(*Any(tappable)).point;
        _driver.Drag(from.value_or(AnyPoint()),
                     Chance() < 0.5 || tappable.empty() ? AnyPoint() : Any(tappable)->WorldBounds().Center());
    }

    server::LocalServer& Local() { return _driver.Game().Server(); }

    void AddFault(Fault fault) {
        Local().ChangeSwitches([&](server::Switches& switches) { switches.faults.push_back(std::move(fault)); });
    }

    // The name of a request that the game has made, or now and then of any message at all.
    std::optional<std::string> AnyMessage() {
        if (_stopped) return std::nullopt;
        std::vector<std::string> names;
        Local().Reach([&](Server& server) {
            if (Chance() < 0.7) {
                for (const protocol::AnyMessage& request : server.Heard()) names.emplace_back(request.Type().name);
            }
            if (names.empty()) {
                for (const auto& [id, service] : server.Served().services)
                    for (const protocol::FieldInfo& field : service.container->fields)
                        names.emplace_back(field.type().name);
            }
        });
        if (names.empty()) return std::nullopt;
        return Any(names);
    }

    std::optional<int> AnyService() {
        if (_stopped) return std::nullopt;
        std::vector<int> ids;
        Local().Reach([&](Server& server) {
            for (const auto& [id, service] : server.Served().services) ids.push_back(id);
        });
        if (ids.empty()) return std::nullopt;
        return Any(ids);
    }

    void Strike() {
        if (!_driver.Game().HasServer()) return;
        ++_faults;
        const double roll = Chance();
        const auto outageEnd = [&] {
            return Now() + std::uniform_real_distribution<double>(1, kLongestOutageSeconds)(_dice);
        };
        if (roll < 0.6) {
            const auto message = AnyMessage();
            if (!message) return;
            using enum Fault::Kind;
            const Fault::Kind kind = Any(std::vector{Drop, Delay, Duplicate, Corrupt, Refuse});
            const auto delay = std::chrono::duration<double>(std::uniform_real_distribution<double>(0.1, 15)(_dice));
            return AddFault(
                {.kind = kind,
                 .message = *message,
                 .delay = kind == Delay ? std::chrono::round<server::Duration>(delay) : server::Duration{}});
        }
        if (roll < 0.7) {
            if (const auto service = AnyService()) {
                Local().ChangeSwitches([&](server::Switches& switches) { switches.silentServices.insert(*service); });
                _silenceEnds = std::max(_silenceEnds, outageEnd());
            }
            return;
        }
        if (roll < 0.8) {
            if (!_stopped) Local().Reach(&Server::CloseAll);
            return;
        }
        if (roll < 0.9) {
            Local().Stop();
            Local().Start();
            _stopped = false;
            return;
        }
        Local().Stop();
        _stopped = true;
        _stopEnds = outageEnd();
    }

    // Silences and a stopped server pass in time; at the end of play, or if told, all at once.
    void EndOutages(bool all) {
        if (!_driver.Game().HasServer()) return;
        if (_stopped && (all || Now() >= _stopEnds)) {
            Local().Start();
            _stopped = false;
        }
        if (all || Now() >= _silenceEnds) {
            Local().ChangeSwitches([all](server::Switches& switches) {
                switches.silentServices.clear();
                if (all) switches.faults.clear();
            });
        }
    }

    // The player starts the game again after it has quit.
    void StartAgain() {
        ++_starts;
        EndOutages(true);
        _playedBefore = Now();
        _driver.Restart();
    }

public:
    // The player looks for the way back: past a dialog by its first button, out of anything else by back. A tutorial
    // that is under way is followed to its end first, however often its steps show in the lobby; the next one may begin
    // there.
    void Recover() {
        EndOutages(true);
        const double start = Now();
        double end = start + kRecoverySeconds;
        std::optional<ui::TutorialStep> lastStep;
        std::optional<std::pair<int, int>> lastTurn;
        // The tutorial under way, as soon as the game knows it: a game that is starting knows it once logged in.
        std::optional<ui::TutorialType> begun;
        const auto arrived = [&] {
            const auto step = ui::Tutorials::StartedTutorialStep();
            if (step && !begun) begun = step->tutorial;
            if (!LobbyReady()) return false;
            return !step || !(step->activated || step->waiting) || step->tutorial != begun;
        };
        while (!arrived()) {
            // Each new step of a tutorial is progress, and so is each new turn of the battle that it keeps from being
            // given up; either gives the player the time again.
            const auto step = ui::Tutorials::StartedTutorialStep();
            const auto turn = step ? BattleTurn() : std::nullopt;
            if ((step && (!lastStep || !Same(*step, *lastStep))) || (turn && turn != lastTurn)) {
                end = std::min(Now() + kRecoverySeconds, start + kLongestRecoverySeconds);
            }
            if (step) lastStep = step;
            lastTurn = turn;
            if (Now() >= end) {
                throw Failure(fmt::format("the lobby cannot be reached after {:.0f} s without faults: {} is on top{}",
                                          Now() - start, TopWindowName(),
                                          step ? fmt::format(", and the tutorial is on {}{}", StepName(*step),
                                                             step->activated ? ", which is shown" : "")
                                               : ""));
            }
            if (Quit()) StartAgain();
            try {
                StepTowardsLobby();
            } catch (const Failure&) {
                if (!Quit()) _driver.Step();
            }
        }
        _recoverySeconds = Now() - start;
    }

private:
    // Taps the first of these that a tap gets through to.
    bool TapFirst(std::initializer_list<std::string_view> paths) {
        for (const std::string_view path : paths) {
            if (const Reach reach = ReachOf(path); reach.point) {
                _driver.Tap(*reach.point);
                return true;
            }
        }
        return false;
    }

    void StepTowardsLobby() {
        using enum ui::WindowType;
        // A stand-in for the platform's mail, share sheet, store or advert lies over everything and is closed first.
        if (Input::Current().BackKeyTaken()) {
            _driver.Strike(KeyCode::Escape);
            return _driver.WaitSlowly(0.5);
        }
        const auto* manager = app::AllServices::Find<ui::WindowsManager>();
        const ui::Window* top = manager ? manager->GetTopWindow() : nullptr;
        if (!top || !top->Active() || manager->IsProgressShown()) {
            // The store's sheet over an offer waits for its answer above the progress overlay; the player cancels it.
            if (!TapFirst({"SandboxStore/Cancel"})) _driver.WaitSlowly(0.5);
            return;
        }
        // A dialog over a tutorial's step is answered first, as the player reads it first.
        if (top->Type() != Dialog && FollowTutorial()) return _driver.WaitSlowly(0.5);
        bool tapped = false;
        // A dialog that offers to quit is answered by staying, any other by its main button; a battle is given up.
        switch (top->Type()) {
        case Dialog: {
            // In the language that the game speaks, which the player may have changed on the way.
            const std::string stay = fmt::format("DialogWindow/~{}", app::L10n("quit_game_dialog_btn_cancel"));
            tapped = TapFirst({stay, "DialogWindow/Ok", "DialogWindow/Cancel"});
            break;
        }
        case AcceptAgreement: tapped = TapFirst({"Accept"}); break;
        case Battle: tapped = TapFirst({"Menu/Panel/GiveUp", "MenuButton"}); break;
        case AdventureResult:
        case TutorialResult: tapped = TapFirst({"Ok", "Continue", "Close"}); break;
        case Safe: tapped = TapFirst({"SafeWindow/Take", "SafeWindow/Header/Skip"}); break;
        case ChooseUnit: tapped = ChooseAnyUnit(); break;
        default: break;
        }
        if (!tapped) _driver.Strike(KeyCode::Escape);
        _driver.WaitSlowly(1);
    }

    // The window of a bought offer's experience has no way out but choosing: the player marks a unit and chooses it.
    bool ChooseAnyUnit() {
        const auto rows = FindVisible("ChooseUnitWindow/Units/View/Row");
        if (rows.empty() || rows.front()->Children().empty()) return false;
        const Reach unit = ReachOf(*rows.front()->Children().front());
        if (!unit.point) return false;
        _driver.Tap(*unit.point);
        _driver.WaitSlowly(0.5);
        return TapFirst({"ChooseUnitWindow/Choose"});
    }

    static bool Same(const ui::TutorialStep& a, const ui::TutorialStep& b) {
        return a.tutorial == b.tutorial && a.command == b.command && a.activated == b.activated;
    }

    enum class Led { No, Waited, Tapped };

    // A player whom a tutorial leads does what its step asks. One whose taps have changed nothing a few times running
    // tries something else: another thing on the screen, a tap beside it, or the back key.
    bool FollowTutorial() {
        constexpr int kFruitlessTaps = 3;
        const std::string now = Situation();
        if (_ledTapped) _fruitless = now == _situationBefore ? _fruitless + 1 : 0;
        _ledTapped = false;
        if (_fruitless >= kFruitlessTaps && ui::Tutorials::HasStartedTutorial()) {
            _fruitless = 0;
            TrySomethingElse();
            return true;
        }
        _situationBefore = now;
        const Led led = LeadOn();
        _ledTapped = led == Led::Tapped;
        return led != Led::No;
    }

    void TrySomethingElse() {
        const double roll = Chance();
        if (roll < 0.2) return _driver.Strike(KeyCode::Escape);
        if (roll < 0.5) return TapAnywhere();
        auto open = Tappable();
        std::erase_if(open, [](SceneObject* object) { return object->name == "MenuButton" || !ReachOf(*object).point; });
        if (open.empty()) return TapAnywhere();
        if (const auto point = ReachOf(*Any(open)).point) _driver.Tap(*point);
    }

    // Taps where a tap completes the step, makes the move that it points at, or else taps what its sheet leaves open.
    // A tutorial's battle cannot be given up, so it is played on.
    Led LeadOn() {
        if (!ui::Tutorials::HasStartedTutorial()) return Led::No;
        if (const auto areas = TutorialAreas(); !areas.empty()) {
            _driver.Tap(areas.front());
            return Led::Tapped;
        }
        const bool inBattle = OpenBattle() != nullptr;
        if (inBattle) {
            // The back key is held while a step is shown, and its sheet may lie over the menu but for the window
            // where the step points, through which a tap reaches the menu's dim, which closes it.
            if (const auto* menu = World::Current().Find<battle::BattleMenu>(); menu && menu->IsShown()) {
                if (!TapFirst({"Menu/Resume", "Menu/Dim"})) {
                    const auto spotlights = World::Current().FindAll<flow::TutorialSpotlight>();
                    if (spotlights.empty())
                        _driver.Strike(KeyCode::Escape);
                    else
                        _driver.Tap(spotlights.front()->Object().WorldBounds().Center());
                }
                return Led::Tapped;
            }
            if (_battle.MoveWhereLed()) return Led::Tapped;
            // Something over the battle, such as the mail that the menu's feedback has made ready, is closed.
            if (TapFirst({"Close", "Ok"})) return Led::Tapped;
        }
        const Led waited = inBattle ? Led::Waited : Led::No;
        // Between steps, and in a tutorial's battle while the other side moves, the player waits.
        if (!ShownStep()) return waited;
        auto open = Tappable();
        std::erase_if(open, [&](SceneObject* object) {
            return (inBattle && object->name == "MenuButton") || !ReachOf(*object).point;
        });
        if (open.empty()) return waited;
        const auto road = std::ranges::find_if(open, [](const SceneObject* object) {
            return std::ranges::find(kRoadButtons, object->name) != kRoadButtons.end();
        });
        const Reach reach = ReachOf(road != open.end() && Chance() < 0.7 ? **road : *Any(open));
        if (!reach.point) return waited;
        _driver.Tap(*reach.point);
        return Led::Tapped;
    }

    Driver& _driver;
    std::mt19937 _dice;
    double _playedBefore = 0;
    double _nextFault = 0;
    bool _stopped = false;
    double _stopEnds = 0;
    double _silenceEnds = 0;
    int _actions = 0;
    int _faults = 0;
    int _starts = 0;
    double _recoverySeconds = 0;
    std::map<std::string, int> _errors;
    std::set<std::string> _seen;
    std::set<ui::TutorialCommandType> _steps;
    // What the screen showed before the last tap that a tutorial led, and how many such taps running changed nothing.
    std::string _situationBefore;
    bool _ledTapped = false;
    int _fruitless = 0;
    BattlePlayer _battle;
};

const Command kChaos("chaos SEED MINUTES",
                     "tap, drag and go back at random while the server misbehaves, then find the way to the lobby",
                     [](Driver& driver, Words& words) {
                         const auto seed = std::uint32_t(words.Integer());
                         const double minutes = words.Number();
                         if (!(minutes > 0)) throw Failure("play for some minutes");
                         Chaos(driver, seed).Run(minutes);
                     });

const Command kFindLobby("find-lobby", "find the way to the lobby through what is on the screen, as a player would",
                         [](Driver& driver, Words&) { Chaos(driver, 0).Recover(); });

}  // namespace
}  // namespace mg::drive
