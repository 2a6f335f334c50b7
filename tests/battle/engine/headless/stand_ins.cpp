/*
 * Runs the real BattleController in a scene without pictures and keeps a written record of what a
 * screen would have shown. Small components answer the interfaces that the controller asks for
 * units, places, players, input, effects and scenery, and write lines into the window's shown
 * list. Animations are routines that wait a few frames, so the controller meets the same delays
 * and overlaps as on a screen. OnAwake builds the model and ties the logic's events to the record,
 * while Hold locks the controller's action processing for the length of one animation. Tests read
 * shown, offered and IsAtRest to follow the battle.
 */
#include "battle/engine/headless/stand_ins.hpp"

#include <fmt/ranges.h>

#include <list>

#include "battle/engine/services/battle_game_events_processor_micro_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "battle/engine/table/player_session_parameters.hpp"
#include "core/table_profile_helper.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "net/hub/app_service.hpp"

namespace mg::battle {
namespace {

// A health change may wait this many updates for its attack or effect. That is far longer than the
// 2 frames of an animation, so a change that reaches the limit was taken up by nobody.
constexpr int kPatienceFrames = 30;

// The window finds its controller by the name Board, and the controller finds its players by
// theirs. The dot points at the Board itself, where StandInScenery sits. The numbers of the places
// are the ones that GetUnitPlace is asked for.
constexpr const char* kWindow = R"(
    <Object>
      <StandInWindow controller="Board"/>
      <Object name="Board">
        <BattleController firstPlayer="Human" secondPlayer="Opponent" locationFactory="."/>
        <StandInInput/> <StandInEffects/> <StandInScenery/>
        <StandInPlayer name="Human"/> <StandInPlayer name="Opponent"/>
        <StandInPlace name="1" place="1"/> <StandInPlace name="2" place="2"/>
        <StandInPlace name="3" place="3"/> <StandInPlace name="4" place="4"/>
        <StandInPlace name="5" place="5"/> <StandInPlace name="6" place="6"/>
        <StandInPlace name="7" place="7"/> <StandInPlace name="8" place="8"/>
      </Object>
    </Object>)";

// A count of zero or less ends the routine without waiting a frame.
Routine Frames(int count = StandInWindow::kAnimationFrames) {
    while (count-- > 0) co_await NextFrame();
}

// Looks the window up through the parents at every call, so a component built on this one has to
// hang somewhere below a StandInWindow.
class StandIn : public Component {
protected:
    StandInWindow& Window() const { return *Object().FindInParents<StandInWindow>(); }
    BattleController& Controller() const { return Window().Controller(); }

    template <class... Args>
    void Show(fmt::format_string<Args...> format, Args&&... args) const {
        Window().shown.push_back(fmt::format(format, std::forward<Args>(args)...));
    }
};
MG_COMPONENT(StandIn, Component);

// A deed takes two steps: UseAbility or PerformAttack stores it, and FinishAction starts it. Act
// then shows it and has the targets show their health, and Rest removes the unit if it has died.
class StandInUnit final : public StandIn, public IUnitPresenter {
public:
    explicit StandInUnit(UnitStatePtr model) : _model(std::move(model)) {}

    const UnitStatePtr& UnitCardStateModel() const override { return _model; }
    std::string Alias() const override { return _model->unitCardModel ? _model->unitCardModel->name : "Hidden"; }
    // A delta that is still in the model counts as action too. Without it the battle would seem at
    // rest between the change of the model and the routine that shows it.
    bool IsInAction() const override { return _animations > 0 || _model->healthDelta != 0; }

    void AddEffect(const UnitEffect& effect, bool) override { Show("{} gains {}", Place(), effect.effectType); }
    void ChangeEffect(const UnitEffect& effect) override { Show("{} keeps {}", Place(), effect.effectType); }
    void RemoveEffect(const UnitEffect& effect) override { Show("{} loses {}", Place(), effect.effectType); }
    // Writes nothing, because ShowHealth takes the change from the model's healthDelta.
    void ChangeHealth(int, int, int, bool) override {}
    void UseAbility(const PlaceNumbers& targets) override { _ready = {"uses its ability on", targets}; }
    void PerformAttack(const PlaceNumbers& targets) override { _ready = {"attacks", targets}; }
    // The exchange empties _ready before the routine starts, so a second call finds no deed,
    // starts nothing and returns false.
    bool FinishAction() override {
        const auto deed = std::exchange(_ready, std::nullopt);
        if (deed) StartRoutine(Act(*deed));
        return deed.has_value();
    }
    void SetDamaged() override { StartRoutine(ShowHealth()); }
    void UpdateStats() override { StartRoutine(ShowHealth()); }
    void ApplyMovedInRound(bool) override {}
    void SetSortingOrder(int order) override { Object().order = order; }

private:
    struct Deed {
        std::string verb;
        PlaceNumbers targets;
    };

    int Place() const { return _model->PlaceNumber(); }

    // Counts the updates in a row that find a delta. At the 30th the unit reports the change as
    // unshown and shows it itself, so that the battle can go on; an update that finds no delta
    // sets the count back to 0.
    void OnUpdate() override {
        _framesUnshown = _model->healthDelta == 0 ? 0 : _framesUnshown + 1;
        if (_framesUnshown < kPatienceFrames) return;
        ++Window().unshownHealthChanges;
        UpdateStats();
    }

    // Takes the deed by value, since the routine goes on after FinishAction's local copy is gone.
    Routine Act(Deed deed) {
        ++_animations;
        Show("{} {} {}", Place(), deed.verb, fmt::join(deed.targets, " "));
        co_await Frames();
        // The targets are looked up by place after the wait, because a unit may have left the
        // board meanwhile; an empty place is skipped.
        for (const int target : deed.targets) {
            if (IUnitPresenter* unit = Controller().GetUnitPresenter(target)) unit->UpdateStats();
        }
        Rest();
    }

    // The first routine to get here takes the whole delta and leaves 0, so others started for the
    // same change end before they count as an animation. A delta of -3 on place 2 is written as "2
    // health -3", and a heal gets a plus sign.
    Routine ShowHealth() {
        const int delta = std::exchange(_model->healthDelta, 0);
        if (delta == 0) co_return;
        ++_animations;
        Show("{} health {:+}", Place(), delta);
        co_await Frames();
        Rest();
    }

    // A unit that has an ability still to show stays for it.
    void Rest() {
        // The decrement comes first in the condition, so it happens whatever the other tests say.
        // With two animations running, the first to end brings the count to 1 and leaves; the last
        // one decides whether the unit dies.
        if (--_animations > 0 || !_model->IsDead() || Controller().HasRecentAbility(Place())) return;
        Show("{} dies", Place());
        Object().Destroy();
    }

    UnitStatePtr _model;
    // Filled from the order to act until FinishAction; a second order before that replaces the
    // first.
    std::optional<Deed> _ready;
    int _animations = 0;
    int _framesUnshown = 0;
};

// The handle is empty until a player puts a unit here, and Clear does nothing on an empty place.
struct StandInPlace final : Component, IUnitPlace {
    int Place() const override { return place; }
    IUnitPresenter* UnitPresenter() const override { return unit; }
    void Clear() const {
        if (unit) unit->Object().DestroyNow();
    }

    int place = 0;
    Handle<StandInUnit> unit;
};
MG_COMPONENT(StandInPlace, Component, place);

class StandInPlayer final : public StandIn, public IPlayerPresenter {
public:
    void Construct(BattleController&) override {}
    // False until the first InitState has made the parameters. The two setters below have no such
    // test and must come after it.
    bool AutoMove() const override { return _parameters && _parameters->AutoMove().Value(); }
    void SetAutoMove(bool isEnabled) override { _parameters->AutoMove().RequestChangeValue(isEnabled); }
    void SetBotSpeed(bool isEnabled) override { _parameters->BotSpeed().RequestChangeValue(isEnabled); }

    // The parameters are made once, with the first state. A later state, such as a restored one,
    // keeps the object and only sets its values again.
    void InitState(const PlayerState&, const PlaceInfo* placeInfo, const GameState&) override {
        if (!_parameters) {
            _parameters.emplace(Controller().GameService(), Window().Model().tableId, Controller().BattleLogic(),
                                *this);
        }
        _parameters->InitSessionParameters(placeInfo->playerSessionParameters);
    }
    // Clears the place of every model, even one that gets no unit, so that nothing of an earlier
    // state stays on the board. A model with 0 health is left out unless it is hidden, so the
    // result may be shorter than the list of models.
    std::vector<IUnit*> CreateUnits(const std::vector<UnitStatePtr>& models) override {
        std::vector<IUnit*> units;
        for (const UnitStatePtr& model : models) {
            PlaceOf(*model).Clear();
            if (model->currentHealthValue != 0 || model->isHide) units.push_back(&CreateUnit(model));
        }
        return units;
    }
    IUnit& ShowUnit(const UnitStatePtr& model) override {
        Show("{} appears", model->PlaceNumber());
        PlaceOf(*model).Clear();
        return CreateUnit(model);
    }

    ISpellCard* GetCard(int) const override { return nullptr; }
    void AddCardToHand(const SpellStatePtr& card, bool) override { Show("draw {}", card->cardNumber); }
    void ThrowHumanSpellCard(int cardNumber) override { Show("pick {}", cardNumber); }
    // The hold keeps further actions back while the card would be flying; a drawn or cancelled
    // card writes its line without one.
    void ThrowSpellCard(const SpellStatePtr& card, bool addSpellToSecret) override {
        Show("{} {}", addSpellToSecret ? "hide" : "throw", card->cardNumber);
        Window().Hold();
    }
    void RevealSecretSpellCard(const SpellStatePtr& card) override {
        Show("reveal {}", card->cardNumber);
        Window().Hold();
    }
    void CancelSecretSpellCard(const SpellStatePtr& card) override { Show("cancel {}", card->cardNumber); }
    // There is no card animation to wait for, so the effect goes straight back to the controller,
    // as does the hero's ability below.
    void ApplySpellEffect(const std::string& spellCardName, SpellEffectType effectType, int ownerNumber,
                          const PlaceNumbers& targets) override {
        Controller().PresentApplySpellEffect({}, spellCardName, effectType, ownerNumber, targets);
    }
    void UseHeroAbility(const PlaceNumbers& targets) override {
        Controller().PresentUseHeroAbility(*this, {}, targets);
    }
    void SetActiveHeroAbility(bool) override {}
    void OnMoveCanceled() override {}

private:
    // The cast relies on the window's template, where the places are all of type StandInPlace.
    StandInPlace& PlaceOf(const UnitCardStateModel& model) const {
        IUnitPlace* place = Controller().GetUnitPlace(model.PlaceNumber());
        if (!place) throw std::runtime_error("The board has no such place");
        return static_cast<StandInPlace&>(*place);
    }
    // The unit becomes a child of its place, which puts it below the window that StandIn looks
    // for. Callers clear the place first, since this replaces the handle without destroying the
    // old unit.
    IUnit& CreateUnit(const UnitStatePtr& model) const {
        StandInPlace& place = PlaceOf(*model);
        place.unit = &SceneObject::Create("Unit", &place.Object()).Add<StandInUnit>(model);
        return *place.unit;
    }

    std::optional<PlayerSessionParameters> _parameters;
};
MG_COMPONENT(StandInPlayer, StandIn);

class StandInInput final : public StandIn, public IMoveInput {
    void Construct(BattleModel& model, BattleLogic& logic, BattleSendGameMoveMicroService& sender,
                   BattleGameStateRestoreMicroService& restorer) override {
        logic.OnHumanPossibleMovesChanged.Subscribe(this, [this, &model](const IPlayer& human) {
            // While the game moves for the human, or once the move is completed, nothing is
            // offered, even if the logic still knows possible moves.
            const bool mayMove = !model.battleState.IsPlayerMoveCompleted() && !human.AutoMove();
            Window().offered = mayMove ? human.PlayerModel().PossibleMoves() : nullptr;
        });
        // A completed move, a sent move and the start of a restore all make the offer stale. If it
        // stayed, a test could pick a move that belongs to an earlier state.
        const auto withdraw = [this] { Window().offered = nullptr; };
        model.battleState.OnPlayerMoveCompleted.Subscribe(this, withdraw);
        sender.OnGameMoveSent.Subscribe(this, withdraw);
        restorer.OnPreGameStateRestore.Subscribe(this, withdraw);
    }
    void OnMoveCanceled() override {}
};
MG_COMPONENT(StandInInput, StandIn);

// PrepareVFX adds an entry, Play shows it and removes it after its frames, and GetActiveVFX finds
// it by source in between.
class StandInEffects final : public StandIn, public IBattleEffects {
    struct Effect final : IBattleEffect {
        Effect(StandInEffects& owner, std::string key, int sourceId) : owner(owner), key(key), sourceId(sourceId) {}

        void SetTargets(const std::vector<IUnitPresenter*>& units) override { targets = {units.begin(), units.end()}; }
        void SetLocalScale(Vec2 scale) override { key += scale.x < 0 ? " mirrored" : ""; }
        // Play receives a copy of the effect, so it can still read the key and targets after the
        // entry has left the list.
        void Play(Completion endCallback, Completion) override { owner.StartRoutine(owner.Play(*this, endCallback)); }

        StandInEffects& owner;
        std::string key;
        int sourceId;
        std::vector<Handle<IUnitPresenter>> targets;
    };

    IBattleEffect& PrepareVFX(const std::string& key, int sourceId, bool, Vec2) override {
        return _prepared.emplace_back(*this, key, sourceId);
    }
    IBattleEffect* GetActiveVFX(int sourceId, bool) const override {
        const auto found = std::ranges::find(_prepared, sourceId, &Effect::sourceId);
        return found == _prepared.end() ? nullptr : &*found;
    }
    // The routines stop before the list is cleared, because a running Play expects to find its
    // entry there when it erases it.
    void ResetAll() override {
        StopAllRoutines();
        _prepared.clear();
    }

    Routine Play(Effect effect, Completion endCallback) {
        Show("{}", effect.key);
        co_await Frames();
        // The entry goes before the callback, so whoever is told of the end no longer finds the
        // effect under its source.
        _prepared.erase(std::ranges::find(_prepared, effect.sourceId, &Effect::sourceId));
        for (IUnitPresenter* target : effect.targets) {
            if (target) target->UpdateStats();
        }
        endCallback();
    }

    // A list keeps references to its other elements valid when one is added or erased, which the
    // references given out by PrepareVFX need. It is mutable because the const GetActiveVFX
    // returns a pointer through which the effect can be changed.
    mutable std::list<Effect> _prepared;
};
MG_COMPONENT(StandInEffects, StandIn);

class StandInScenery final : public Component, public ILocationFactory {
    // Every supported game type gets the same location; an unsupported one throws, so a bad table
    // profile does not pass unnoticed.
    struct Background final : IBattleBackground {
        std::string InitBackground(const protocol::table::Profile& profile) override {
            if (!core::TableProfileHelper::GetGameType(&profile)) throw std::runtime_error("GameType not supported ");
            return "Arena_1";
        }
        void SetNextBackground() override {}
        void SetPrevBackground() override {}
    };

    std::unique_ptr<IBattleBackground> CreateBackgroundChanger() override { return std::make_unique<Background>(); }
};
MG_COMPONENT(StandInScenery, Component);

}  // namespace

MG_COMPONENT(StandInWindow, Component, _controller);

// Defines the template from the text above before instantiating it, so the window needs no asset
// file.
StandInWindow& StandInWindow::Open() {
    const Template window("stand_ins/Window");
    DefineAsset(window.File(), kWindow);
    return window.Instantiate<StandInWindow>();
}

void StandInWindow::OnAwake() {
    BattleController& controller = *_controller;
    const PlayerFactory players{&controller.FirstPlayer(), &controller.SecondPlayer()};
    controller.Construct(std::make_shared<BattleModel>(players, true), net::Service<GameService>(), nullptr);

    BattleLogic& logic = controller.BattleLogic();
    logic.OnRoundStarted.Subscribe(this, [this] {
        shown.push_back(fmt::format("round {}", Model().roundNumber));
        Hold();
    });
    // SetEndMoveBtnActive can switch canEndTurn on but not off, so the end of the turn has to
    // clear it here.
    logic.OnPlayerEndTurn.Subscribe(this, [this] { canEndTurn = false; });
    // The result window must wait for the last animation.
    logic.OnGameplayFinished.Subscribe(this,
                                       [this] { shown.emplace_back(IsAtRest() ? "result" : "result too early"); });
    logic.OnBattleInvalidated.Subscribe(this, [this] { shown.emplace_back("invalidated"); });
    Restorer().OnGameStateRestoreReady.Subscribe(this, [this](const TableInfo& table, const GameStateInfo& state) {
        if (_controller->InitGameState(state, table)) shown.emplace_back("restored");
    });
}

BattleSendGameMoveMicroService& StandInWindow::Sender() const {
    return *_controller->GetMicroService<BattleSendGameMoveMicroService>();
}

BattleGameStateRestoreMicroService& StandInWindow::Restorer() const {
    return *_controller->GetMicroService<BattleGameStateRestoreMicroService>();
}

// Both halves are needed: the event processor may have nothing left to do while a unit still
// animates or holds an unshown delta.
bool StandInWindow::IsAtRest() const {
    return _controller->GetMicroService<BattleGameEventsProcessorMicroService>()->IsBypassing() &&
           std::ranges::none_of(_controller->GetUnitPresenters(), &IUnitPresenter::IsInAction);
}

void StandInWindow::PerformEndTurnAction() {
    if (canEndTurn && !Model().battleState.IsPlayerMoveCompleted()) _controller->OnEndTurnBtnClicked();
}

// The lock is taken before this returns, so no action slips in ahead of the first frame. Each call
// makes one lock and one release.
void StandInWindow::Hold() {
    _controller->LockGameActionProcessing();
    StartRoutine([this]() -> Routine {
        co_await Frames();
        _controller->ReleaseGameActionProcessing();
    });
}

}  // namespace mg::battle
