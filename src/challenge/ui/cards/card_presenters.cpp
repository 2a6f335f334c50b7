/*
 * Turns a card's record into what its view shows. A presenter stores the record, and UpdateVisuals
 * fills the preview widget from it or clears the widget when there is no card; units and spells
 * then apply the themes that fit the card's state. The booster variants run the unit's
 * UpdateVisuals first and add one label for health or attack.
 */
#include "challenge/ui/cards/card_presenters.hpp"

#include <fmt/format.h>

#include "challenge/ui/cards/card_previews.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/progress_bars.hpp"

namespace mg::challenge {

MG_COMPONENT(HeroChallengeCardPresenter, Component, _heroPreview);
MG_COMPONENT(UnitChallengeCardPresenter, Component, _unitPreview, _progressBar, _stateThemeSwitcher);
MG_COMPONENT(ApplyProductHealPresenter, UnitChallengeCardPresenter, _healthStateLabel);
MG_COMPONENT(ApplyProductFortifyPresenter, UnitChallengeCardPresenter, _healthStateLabel);
MG_COMPONENT(ApplyProductRagePresenter, UnitChallengeCardPresenter, _attackStateLabel);
MG_COMPONENT(SpellChallengeCardPresenter, Component, _spellCardPreview, _stateThemeSwitcher);

namespace {

// A number that a booster has raised is green.
struct BoostedLabel {
    std::string_view plain;
    std::string_view boosted;
};

constexpr BoostedLabel kMaxHealthLabel{"{}<sprite name=boost_health>",
                                       "<color=green>{}</color><sprite name=boost_health>"};
constexpr BoostedLabel kAttackLabel{"{}<sprite name=attack>", "<color=green>{}</color><sprite name=attack>"};

// The buff only picks the pattern and is not added to the value, so the caller passes the final
// number. A value of 12 with a buff of 2 gives a green 12; with a buff of 0 or less it gives a
// plain 12.
std::string Boosted(const BoostedLabel& label, int value, int buff) {
    // The pattern is chosen at run time, so fmt can't check it while compiling: both patterns must
    // keep a single placeholder that suits an int.
    return fmt::format(fmt::runtime(buff > 0 ? label.boosted : label.plain), value);
}

}  // namespace

void HeroChallengeCardPresenter::UpdateVisuals() {
    if (!_heroChallengeCard) return _heroPreview->Clear();
    _heroPreview->Init(_heroChallengeCard->Name, _heroChallengeCard->Level, _heroChallengeCard->SkinNumber);
}

void UnitChallengeCardPresenter::Init(ChallengeCardDataPtr card) {
    _unitChallengeCard = std::move(card);
    // A virtual call, so a variant's label is refreshed along with the preview.
    UpdateVisuals();
}

void UnitChallengeCardPresenter::UpdateVisuals() {
    if (const auto& card = _unitChallengeCard) {
        _unitPreview->Init(card->Name, card->Level, card->SkinNumber);
        _progressBar->Init(card->MaxHealth, card->Health);
    } else {
        _unitPreview->Clear();
    }
    // Runs with or without a card, so that a view that has just been emptied changes its theme
    // too.
    UpdateTheme();
}

void UnitChallengeCardPresenter::UpdateTheme() {
    if (_stateThemeSwitcher) _stateThemeSwitcher->ApplyTheme(BuildThemesList());
}

app::ThemeSwitcher::Ids UnitChallengeCardPresenter::BuildThemesList() {
    _themeListBuilder.AddTheme(IsEmpty(), ThemesList::Empty, ThemesList::HasUnit);
    // IsAlive() is false without a card as well, so the choice between alive and dead hangs on
    // HasUnit(); otherwise an empty view would count as fallen.
    _themeListBuilder.AddThemeWhen(HasUnit(), IsAlive(), ThemesList::Alive, ThemesList::Dead);
    return _themeListBuilder.Build();
}

void ApplyProductHealPresenter::UpdateVisuals() {
    UnitChallengeCardPresenter::UpdateVisuals();
    const ChallengeCardData& card = *_unitChallengeCard;
    // A unit with 30 health out of 50 reads 30/50 before the sprite.
    _healthStateLabel->SetText(fmt::format("{}/{}<sprite name=health>", card.Health, card.MaxHealth));
}

void ApplyProductFortifyPresenter::UpdateVisuals() {
    UnitChallengeCardPresenter::UpdateVisuals();
    const ChallengeCardData& card = *_unitChallengeCard;
    // The maximum is printed as the record has it; the buff decides only the colour, whereas the
    // attack label below adds its buff to the number.
    _healthStateLabel->SetText(Boosted(kMaxHealthLabel, card.MaxHealth, card.MaxHealthBuff));
}

void ApplyProductRagePresenter::Init(ChallengeCardDataPtr card) {
    // The attack is looked up before the base Init, which draws the label from _attack and takes
    // the card over by move.
    if (card) InitAttackFromCollection(card->Name);
    UnitChallengeCardPresenter::Init(std::move(card));
}

void ApplyProductRagePresenter::InitAttackFromCollection(const std::string& unitName) {
    const game::UnitCardPtr info = game::CardsManager::Current().GetUnitCardInfo(unitName);
    // A unit that the cards manager doesn't find counts as 0, so the label then shows the buff
    // alone.
    _attack = info ? info->unitCard.OrDefault().attackValue : 0;
}

void ApplyProductRagePresenter::UpdateVisuals() {
    UnitChallengeCardPresenter::UpdateVisuals();
    const ChallengeCardData& card = *_unitChallengeCard;
    // With 40 from the collection and a buff of 5 the label shows a green 45; with no buff it
    // shows a plain 40.
    _attackStateLabel->SetText(Boosted(kAttackLabel, _attack + card.AttackBuff, card.AttackBuff));
}

void SpellChallengeCardPresenter::Init(ChallengeCardDataPtr card) {
    _spellChallengeCard = std::move(card);
    UpdateVisuals();
}

void SpellChallengeCardPresenter::UpdateVisuals() {
    if (const auto& card = _spellChallengeCard) {
        // The record supplies the name and level, the cards manager the title and cost. A spell it
        // doesn't find is shown under its raw name at a cost of 0.
        const game::SpellCardPtr info = game::CardsManager::Current().GetSpellCardInfo(card->Name);
        const int mana = info ? info->spellCard.OrDefault().cost : 0;
        _spellCardPreview->Init(card->Name, info ? info->title : card->Name, card->Level, mana);
    } else {
        _spellCardPreview->Clear();
    }
    UpdateTheme();
}

void SpellChallengeCardPresenter::UpdateTheme() {
    if (_stateThemeSwitcher) _stateThemeSwitcher->ApplyTheme(BuildThemesList());
}

app::ThemeSwitcher::Ids SpellChallengeCardPresenter::BuildThemesList() {
    _themeListBuilder.AddTheme(IsEmpty(), ThemesList::Empty, ThemesList::HasSpell);
    // As for units, HasSpell() keeps an empty view from being taken for a fallen spell.
    _themeListBuilder.AddThemeWhen(HasSpell(), IsAlive(), ThemesList::Alive, ThemesList::Dead);
    return _themeListBuilder.Build();
}

}  // namespace mg::challenge
