// What a challenge card's view looks like: the presenters fill the preview widgets from the card and switch the view
// between empty, filled, alive and fallen. Three variants of the unit's presenter also say what a booster would do.
#pragma once

#include "app/themes/theme_switcher.hpp"
#include "challenge/net/data/challenge_card_data.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class ProgressBar;
}

namespace mg::challenge {

class SpellCardPreview;
class UnitCardPreview;

class HeroChallengeCardPresenter : public Component {
public:
    void SetHeroChallengeCard(ChallengeCardDataPtr card) { _heroChallengeCard = std::move(card); }
    const ChallengeCardDataPtr& HeroChallengeCard() const { return _heroChallengeCard; }
    void UpdateVisuals();

private:
    Handle<UnitCardPreview> _heroPreview;
    ChallengeCardDataPtr _heroChallengeCard;
};

class UnitChallengeCardPresenter : public Component {
public:
    enum class ThemesList { Empty = 0, HasUnit = 1, Alive = 2, Dead = 3 };

    virtual void Init(ChallengeCardDataPtr card);
    virtual void UpdateVisuals();
    void UpdateTheme();
    app::ThemeSwitcher::Ids BuildThemesList();

    const ChallengeCardDataPtr& UnitChallengeCard() const { return _unitChallengeCard; }
    bool IsAlive() const { return _unitChallengeCard && _unitChallengeCard->IsAlive(); }
    bool HasUnit() const { return _unitChallengeCard != nullptr; }
    bool IsEmpty() const { return !HasUnit(); }

protected:
    Handle<UnitCardPreview> _unitPreview;
    Handle<ui::ProgressBar> _progressBar;
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;  // may be absent
    app::ThemeListBuilder _themeListBuilder;
    ChallengeCardDataPtr _unitChallengeCard;
};

// Health against its maximum, for a heal or a resurrection.
class ApplyProductHealPresenter : public UnitChallengeCardPresenter {
public:
    void UpdateVisuals() override;

private:
    Handle<Text> _healthStateLabel;
};

// The maximum health, green once a booster has raised it.
class ApplyProductFortifyPresenter : public UnitChallengeCardPresenter {
public:
    void UpdateVisuals() override;

private:
    Handle<Text> _healthStateLabel;
};

// The attack with what the run has added, green once a booster has raised it.
class ApplyProductRagePresenter : public UnitChallengeCardPresenter {
public:
    void Init(ChallengeCardDataPtr card) override;
    void UpdateVisuals() override;
    // The unit's attack at its level in the collection.
    void InitAttackFromCollection(const std::string& unitName);

private:
    Handle<Text> _attackStateLabel;
    int _attack = 0;
};

class SpellChallengeCardPresenter : public Component {
public:
    enum class ThemesList { Empty = 0, HasSpell = 1, Alive = 2, Dead = 3 };

    void Init(ChallengeCardDataPtr card);
    void UpdateVisuals();
    void UpdateTheme();
    app::ThemeSwitcher::Ids BuildThemesList();

    const ChallengeCardDataPtr& SpellChallengeCard() const { return _spellChallengeCard; }
    bool IsAlive() const { return _spellChallengeCard && _spellChallengeCard->IsAlive(); }
    bool HasSpell() const { return _spellChallengeCard != nullptr; }
    bool IsEmpty() const { return !HasSpell(); }

private:
    Handle<SpellCardPreview> _spellCardPreview;
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;  // may be absent
    app::ThemeListBuilder _themeListBuilder;
    ChallengeCardDataPtr _spellChallengeCard;
};

}  // namespace mg::challenge
