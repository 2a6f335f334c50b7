// The challenge's own lobby: the run's road of checkpoints on a map, its difficulty, the countdown to the run's end or
// to the next run, and the ways to the help and the top. The current checkpoint opens the deck builder.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "app/themes/theme_switcher.hpp"
#include "engine/assets/template.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/kit/hint.hpp"
#include "ui/windows/dialogs/simple_dialog.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class ClipPlayer;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ISoundService;
}

namespace mg::ui {
class TextTimer;
}

namespace mg::challenge {

class IChallengeState;

using protocol::challenge::ChallengeCheckpointInfo;
using protocol::challenge::ChallengeCheckpointType;

// One checkpoint on the road: its kind is its template's, and whether it is passed, current or locked is the run's.
class ChallengeCheckpoint : public Component {
public:
    enum class ThemesList { Locked, Current, Passed };

    ChallengeCheckpointType Type() const { return _type; }
    const ChallengeCheckpointInfo& CheckpointInfo() const { return _checkpointInfo; }
    void SetCheckpointInfo(const ChallengeCheckpointInfo& info) { _checkpointInfo = info; }
    SceneObject* AwardDescriptionHintCenter() const;

    bool IsLocked = false;
    bool IsCurrent = false;
    bool IsPassed = false;

    void UpdateVisuals();
    void Click() { OnClick.Raise(*this); }

    Event<ChallengeCheckpoint&> OnClick;
    Event<ChallengeCheckpoint&> OnAwardsInfoClick;

private:
    void OnStart() override;

    ChallengeCheckpointType _type = ChallengeCheckpointType::COMMON;
    Handle<Button> _showAwardsInfoButton;
    Handle<SceneObject> _awardDescriptionHintCenter;
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;
    ChallengeCheckpointInfo _checkpointInfo;
    app::ThemeListBuilder _themes;
};

// What a checkpoint pays, in a bubble beside it.
class CheckpointAwardsHint : public ui::Hint {
public:
    void Init(const ChallengeCheckpointInfo& info);
    // The offset points away from the edge that the bubble turned from.
    void Show(Vec2 screenPos, SceneObject* newViewport = nullptr) override;

    // One line for each award above 0: gold, silver, challenge coins, gems, unit experience.
    static std::string BuildDescription(const ChallengeCheckpointInfo& info);

private:
    Handle<Text> _message;
    Vec2 _pivotOffset{0};  // screen pixels
};

// Tells, inside the lobby, that the run has moved on to a harder ladder.
class ChallengeNewDifficultyDialog : public ui::SimpleDialog {
public:
    void Show(int difficultyLevel, CloseHandler closeHandler);

private:
    Handle<Text> _difficultyLabel;
};

// Puts a checkpoint in each slot of the road, and moves the road's marker to the current one.
class ChallengeMapPresenter : public Component {
public:
    void Construct(IChallengeState* challengeState, app::ISoundService* soundService);
    void Init() {
        UpdateMap();
        SubscribeToEvents();
    }
    void UpdateMap();
    void SubscribeToEvents();
    void EnsureCheckpointsCreated();
    void CleanUp();

    // In list order; a checkpoint that could not be placed is null.
    const std::vector<Handle<ChallengeCheckpoint>>& Checkpoints() const { return _checkpoints; }
    bool HasCheckpoints() const { return _built; }
    int SlotCount() const { return int(_checkpointsRoots.size()); }

    Event<ChallengeCheckpoint&> OnCheckpointClick;

private:
    // Back from a battle, the marker walks again to where the run now stands.
    void OnEnable() override {
        if (_built) UpdateRoadAnimation();
    }
    void CreateCheckpoints();
    void UpdateCheckpoints();
    void UpdateRoadAnimation();
    const Template* GetPrefabForCheckpoint(const ChallengeCheckpointInfo& info) const;
    void HandleCheckpointClick(ChallengeCheckpoint& checkpoint);
    void HandleCheckpointAwardInfoClick(ChallengeCheckpoint& checkpoint);
    void ShowCheckpointAwardsHint(ChallengeCheckpoint& checkpoint);
    void HandleStateChanged();

    Handle<CheckpointAwardsHint> _checkpointAwardsHint;
    Handle<ClipPlayer> _roadSkeletonGraphic;  // its clips "Slot1" to "SlotN"
    std::vector<Handle<SceneObject>> _checkpointsRoots;
    std::map<ChallengeCheckpointType, Template> _checkpointPrefabs;

    IChallengeState* _challengeState = nullptr;
    app::ISoundService* _soundService = nullptr;
    std::vector<Handle<ChallengeCheckpoint>> _checkpoints;
    bool _built = false;
    bool _subscribed = false;
};

class ChallengeLobbyWindow : public ui::Window {
public:
    // Waiting: the run has not been described yet, so that neither its difficulty nor its countdown is known.
    enum class ThemesList { Running, NotRunning, Unavailable, Waiting };

    // A run is on, or one is coming.
    bool IsChallengeAvailable() const;
    int DifficultyShown() const { return _difficultyShown; }

    void OnHelpButtonClicked();
    void OnTop100ButtonClicked();

private:
    Routine InitCoroutine(std::any parameters) override;
    void UpdateVisuals();
    void HandleChallengeStateChanged();
    void OnDifficultyChanged(int newDifficulty);
    void HandleCheckpointClick(ChallengeCheckpoint& checkpoint);

    Handle<app::ThemeSwitcher> _stateThemeSwitcher;
    Handle<ChallengeMapPresenter> _challengeMapPresenter;
    Handle<Text> _difficultyLabel;
    Handle<ui::TextTimer> _endsInTimer;
    Handle<ui::TextTimer> _startsInTimer;
    Template _newDifficultyDialogPrefab;  // inactive, so that showing it switches it on

    IChallengeState* _challengeState = nullptr;
    int _difficultyShown = 0;
    bool _initializedShown = false;  // whether the difficulty shown came from a description
    app::ThemeListBuilder _themes;
};

// The challenge service's state; where no hub has the service, as in a window's own test, the one the world provides.
IChallengeState* FindChallengeState();

}  // namespace mg::challenge
