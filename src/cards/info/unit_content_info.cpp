/*
 * Fills one page with a unit and runs its level-up. Init comes in three forms: one takes a
 * collection record, the other two take a battle unit or a challenge card and work on a clone of
 * the collection's record. Whichever was called last decides _unitCardInfo, and late answers and
 * timeline steps are checked against its name before they touch the page. A level-up goes from the
 * button through account::Pay to OnLevelUpAnswer, which puts the new record in the timeline's
 * memory; the timeline then calls back to update the bar and finally to run Init again.
 */
#include "cards/info/unit_content_info.hpp"

#include <algorithm>
#include <utility>

#include "account/profile/money_service.hpp"
#include "account/profile/spend.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "game/card_views/unit_abilities_info.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "ui/kit/buttons.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/cards/unit_stats.hpp"
#include "ui/kit/lists/scrolling.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {

MG_COMPONENT(UnitLevelStatItem, Component, _level, _attack, _ability, _health, _abilityLockItemManager);
MG_COMPONENT(UnitContentInfo, game::ContentInfo, _levelProgress, _unitName, _infoText, _skinInfoFrame, _skinInfoText,
             _unitAbilitiesInfo, _unitSkeletonContainer, _unitStats, _levelStatsScroll, _unitLevelStatItemPrefab,
             _levelStatsButton, _levelUpButton, OnLevelUp, OnTrainFailed, _selectSkinButton, _lockItemManager,
             _scrollView, _levelUpTimeline, _classThemeSwitcher, _unitEffectsInfoFrame, _unitEffectsInfo, _background, _animation,
             IsLevelStatsShown, OnUnitLevelUpButtonClicked, SwitchInfoAndStats, OnUnitUpgradeLevelChangedInTimeline,
             OnUnitUpgradeTimelineFinished, RefreshUnitSkins, OnSelectSkinButtonPressed);

namespace {

using protocol::battle::UnitEffect;
using protocol::battle::UnitEffectType;

// The timeline's memory is filled with strings, so StartUnitUpgradeTimeline passes its yes-or-no
// keys through here.
std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// An ability below 1 counts as no ability.
void UnitLevelStatItem::Init(const protocol::cards::UnitLevelTableRecord& record, bool isCurrentLevel) {
    if (_level) _level->SetLiteral(std::to_string(record.level));
    if (_attack) _attack->SetLiteral(std::to_string(record.attack));
    if (_health) _health->SetLiteral(std::to_string(record.health));
    const bool hasAbility = record.ability >= 1;
    // With a lock manager, the locked state stands for "no ability" and the label keeps its old
    // text. Without one, the label itself is blanked. A record with ability 0 is thus locked in
    // the first case and shows an empty string in the second.
    if (_abilityLockItemManager) {
        _abilityLockItemManager->SetLocked(!hasAbility);
        if (_ability && hasAbility) _ability->SetLiteral(std::to_string(record.ability));
    } else if (_ability) {
        _ability->SetLiteral(hasAbility ? std::to_string(record.ability) : "");
    }
    // Looked up once and kept. On this manager "locked" means "not the current level", so one row
    // of the table stands out.
    if (!_lockItemManager) _lockItemManager = Object().Find<ui::LockItemManager>();
    if (_lockItemManager) _lockItemManager->SetLocked(!isCurrentLevel);
}

// The localization key is the prefix plus the enum's name, all in lower case, so a new effect type
// needs a text under that key. The value is the first argument of the text and the duration the
// second.
std::string UnitEffectsInfoBuilder::BuildUnitEffectInfo(const UnitEffect& unitEffect) {
    const std::string key = core::ToLower(fmt::format("{}{}", UnitEffectInfoLocalizationPrefix,
                                                      EnumName(unitEffect.effectType)));
    return app::L10n(key, unitEffect.effectValue, unitEffect.duration);
}

// Joins one line for each effect. An effect whose text is empty leaves no blank line, since the
// line break is added only between lines that have text. No effects give an empty string, and
// ShowUnitEffectsInfo hides its frame on that.
std::string UnitEffectsInfoBuilder::BuildUnitEffectInfo(const std::vector<UnitEffect>& unitEffects) {
    std::string text;
    for (const UnitEffect& effect : unitEffects) {
        const std::string line = BuildUnitEffectInfo(effect);
        if (line.empty()) continue;
        if (!text.empty()) text += '\n';
        text += fmt::format("<nobr>{}</nobr>", line);
    }
    return text;
}

// Two effects of one type, with value 2 for duration 1 and value 3 for duration 4, become one with
// value 5 and duration 4. The search is linear over the kinds found so far.
std::vector<UnitEffect> UnitEffectsInfoBuilder::OnePerKind(const std::vector<UnitEffect>& effects) {
    std::vector<UnitEffect> kinds;
    for (const UnitEffect& effect : effects) {
        const auto found = std::ranges::find(kinds, effect.effectType, &UnitEffect::effectType);
        if (found == kinds.end()) {
            kinds.push_back(effect);
            continue;
        }
        found->effectValue += effect.effectValue;
        found->duration = std::max(found->duration, effect.duration);
    }
    return kinds;
}

// Inserting at the front makes the order of the two merges matter. With no effects, a health bonus
// of 2 and an attack bonus of 3, UE_FORTIFY goes in first and UE_RAGE is then put before it, so
// rage is read first.
std::vector<UnitEffect> UnitEffectsInfoBuilder::WithBuffs(std::vector<UnitEffect> effects, int attackBuff,
                                                          int maxHealthBuff) {
    // Must come before the merges: they add to the first entry of a kind, which is then its sole
    // entry.
    effects = OnePerKind(effects);
    const auto merge = [&](UnitEffectType type, int value) {
        // Zero and negative bonuses are ignored, so they neither add an entry nor lower an
        // existing one.
        if (value < 1) return;
        const auto found = std::ranges::find(effects, type, &UnitEffect::effectType);
        if (found != effects.end()) {
            found->effectValue += value;
        } else {
            effects.insert(effects.begin(), UnitEffect{.effectType = type, .effectValue = value});
        }
    };
    merge(UnitEffectType::UE_FORTIFY, maxHealthBuff);
    merge(UnitEffectType::UE_RAGE, attackBuff);
    return effects;
}

// The callback reads the skin number from the record at the time of the call, so it follows every
// change of _unitCardInfo, and it answers 0 before the first Init.
UnitContentInfo::UnitContentInfo()
    : _skins(*this, game::CardType::UNIT, "info_window_unit_content",
             [this] { return _unitCardInfo ? int(_unitCardInfo->skinNumber) : 0; }) {}

// Without a CardsManager the page still works, but it gets no word of changes to the card.
void UnitContentInfo::OnAwake() {
    if (auto* collection = app::AllServices::Find<game::CardsManager>()) {
        collection->UnitCardInfoChanged.Subscribe(this, &UnitContentInfo::HandleUnitCardInfoChanged);
    }
    _soundService = app::AllServices::Find<app::ISoundService>();
    if (!_animation) _animation = Object().Find<ClipPlayer>();
    HookSkins();
}

// A page in a panel that has not been shown yet is filled before it wakes: its skins need their parts by then.
void UnitContentInfo::HookSkins() {
    // Both OnAwake and each Init call this. The exchange sets the flag and returns its old value,
    // so whichever comes first does the work and the later calls return at once.
    if (std::exchange(_skinsHooked, true)) return;
    _skins.Hook({.scrollView = _scrollView,
                 .selectSkinButton = _selectSkinButton,
                 .skinInfoFrame = _skinInfoFrame,
                 .skinInfoText = _skinInfoText,
                 .unitSkeletonContainer = _unitSkeletonContainer,
                 .background = _background});
}

// IsLevelStatsShown is set by the clips, so after the loop it holds what the last sampled clip
// left. If that was the level table, the switch plays "ShowUnitInfo", and the other way round.
void UnitContentInfo::OnStart() {
    if (!_animation) return;
    // Comes up on whichever view the clips leave it at their ends, and then switches once.
    for (const ClipState& state : _animation->States()) _animation->SampleAt(state.Name(), 1);
    SwitchInfoAndStats();
}

std::string UnitContentInfo::CardName() const {
    return _unitCardInfo ? game::CardName(*_unitCardInfo) : std::string();
}

// Found on first use and kept. Null while there is no level-up timeline, so callers have to check
// the result.
ui::TimeMachineMemory* UnitContentInfo::TimeMachineMemory() {
    if (!_timeMachineMemory && _levelUpTimeline) _timeMachineMemory = ui::TimeMachineMemory::Instance(*_levelUpTimeline);
    return _timeMachineMemory.Get();
}

void UnitContentInfo::SetActive(bool isActive) {
    ContentInfo::SetActive(isActive);
    if (!isActive) Clear();
}

// Empties the skins, the skeleton and the lock state but leaves _unitCardInfo alone: CardName
// still gives the last card, and answers that arrive later are matched against it.
void UnitContentInfo::Clear() {
    _skins.Clear();
    if (_unitSkeletonContainer) _unitSkeletonContainer->Clear();
    if (_lockItemManager) _lockItemManager->Clear();
}

// Shared by the battle and challenge forms of Init. Both pass false, so UnitStats gets the bare
// card with its altered numbers and not the record with the gains of the next level.
void UnitContentInfo::ShowCard(const game::UnitCardInfo& info, bool showNextLevelStats) {
    if (_unitName) _unitName->SetLiteral(info.title);
    if (_unitAbilitiesInfo) _unitAbilitiesInfo->Init(info);
    if (_unitStats) {
        if (showNextLevelStats) {
            _unitStats->Init(info, true);
        } else {
            _unitStats->Init(info.unitCard.OrDefault());
        }
    }
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(core::ToStringLower(info.unitCard.OrDefault().heroClass));
    if (_infoText) _infoText->SetText(app::L10n("info_window_unit_content_description", info.description));
}

// Throws std::invalid_argument when the record or its card is missing, before anything on the page
// has changed. It is also run again after a level-up, to bring the whole page to the new record.
void UnitContentInfo::Init(game::UnitCardPtr unitCardInfo, bool showNextLevelStats, bool forceSnapToCurrentSkin) {
    if (!unitCardInfo || !unitCardInfo->unitCard) throw std::invalid_argument("A unit page needs a card");
    // Stored before the parts are filled, because the skins' callback and CardName read it from
    // here on.
    _unitCardInfo = std::move(unitCardInfo);
    _canChooseSkin = showNextLevelStats;
    const game::UnitCardInfo& info = *_unitCardInfo;
    _isUnitUpgradeAllowed = info.isUserOwned;
    // The argument can only raise the flag. It starts out true, so the first Init snaps to the
    // current skin whatever the caller passes, and it is lowered once _skins.Init has used it.
    if (forceSnapToCurrentSkin) _snapToCurrentSkin = true;

    if (_levelProgress) {
        _levelProgress->SetProgress(info.level, info.points, info.levelUpPoints, info.currLevelPoints);
        _levelProgress->SetActive(_isUnitUpgradeAllowed);
    }
    if (_levelUpButton) {
        _levelUpButton->Init(info.levelUpMoney, info.levelUpCost);
        // Needs both ownership and enough points: with 30 points of 40 the button is off, with 40
        // of 40 it is on. This is also what turns the button back on after a level-up has switched
        // it off.
        _levelUpButton->interactable = _isUnitUpgradeAllowed && info.points >= info.levelUpPoints;
    }
    if (_levelStatsButton) _levelStatsButton->SetActive(true);
    // UnitStats shows the gains of an owned unit; it takes the flag for that.
    if (_unitName) _unitName->SetLiteral(info.title);
    if (_unitAbilitiesInfo) _unitAbilitiesInfo->Init(info);
    if (_unitStats) _unitStats->Init(info, _isUnitUpgradeAllowed);
    if (_lockItemManager) _lockItemManager->SetLocked(!info.isUserOwned);
    HookSkins();
    _skins.Init(SkinChoice::Card::Of(info), _canChooseSkin, _snapToCurrentSkin);
    _snapToCurrentSkin = false;
    // Forced, because the level alone does not tell cards apart: turning from one level 5 unit to
    // another would otherwise keep the first one's table.
    UpdateLevelStatsTable(info, true);
    // Reported when the page is filled, so opening a new card here is what marks it as shown.
    if (info.isNewCard) {
        net::Service<game::GameCardService>().MarkNewCardAsShownRequest(game::CardName(info), game::CardType::UNIT);
    }
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(core::ToStringLower(info.unitCard->heroClass));
    if (_infoText) _infoText->SetText(app::L10n("info_window_unit_content_description", info.description));
    if (_unitEffectsInfoFrame) _unitEffectsInfoFrame->SetActive(false);
}

// Called by the battle and challenge forms, where the shown copy can't be levelled up.
void UnitContentInfo::HideBattleControls() {
    if (_levelUpButton) _levelUpButton->Object().SetActive(false);
    if (_levelStatsButton) _levelStatsButton->SetActive(false);
    // The table belongs to the collection's card; a board or a run shows the numbers of its own copy.
    if (IsLevelStatsShown) SwitchInfoAndStats();
}

// The title, description and other details come from the collection's record, while the card, skin
// and level come from the battle unit. A unit the collection lacks throws std::invalid_argument
// before the page is touched.
void UnitContentInfo::Init(const game::BattleUnitCard& unit, int attackBuff, int maxHealthBuff) {
    const game::UnitCardPtr own = game::CardsManager::Current().GetUnitCardInfo(unit.unitCard.name);
    if (!own) throw std::invalid_argument(fmt::format("The collection has no unit \"{}\"", unit.unitCard.name));
    if (_levelProgress) {
        _levelProgress->SetLevel(unit.level);
        _levelProgress->SetActive(true);
    }
    HideBattleControls();
    // A clone, because the next lines write to it and the collection's own record is shared with
    // others.
    auto shown = std::make_shared<game::UnitCardInfo>(protocol::ProtoHelper::Clone(*own));
    shown->unitCard = unit.unitCard;
    shown->skinNumber = unit.skinNumber;
    _unitCardInfo = shown;
    _canChooseSkin = false;
    ShowCard(*shown, false);
    // Shown unlocked whether or not the player owns the unit.
    if (_lockItemManager) _lockItemManager->SetLocked(false);
    HookSkins();
    // Snaps to the skin that the unit wears in battle and offers no others.
    _skins.Init(SkinChoice::Card::Of(*shown), false, true);
    _snapToCurrentSkin = false;
    ShowUnitEffectsInfo(unit.activeEffects, attackBuff, maxHealthBuff);
}

// Attack is a bonus on top of the collection's value, while health is replaced. A card with 4
// attack and 10 health, given AttackBuff 2 and MaxHealth 15, reads 6 and 15.
void UnitContentInfo::Init(const game::ChallengeCardData& challengeCardData) {
    const game::UnitCardPtr own = game::CardsManager::Current().GetUnitCardInfo(challengeCardData.Name);
    if (!own) throw std::invalid_argument(fmt::format("The collection has no unit \"{}\"", challengeCardData.Name));
    if (_levelProgress) {
        _levelProgress->SetLevel(challengeCardData.Level);
        _levelProgress->SetActive(true);
    }
    HideBattleControls();
    auto shown = std::make_shared<game::UnitCardInfo>(protocol::ProtoHelper::Clone(*own));
    shown->skinNumber = challengeCardData.SkinNumber;
    // Set on the clone, so the level shown here leaves the collection's record as it was.
    shown->level = challengeCardData.Level;
    shown->unitCard->attackValue += challengeCardData.AttackBuff;
    shown->unitCard->healthValue = challengeCardData.MaxHealth;
    _unitCardInfo = shown;
    _canChooseSkin = false;
    ShowCard(*shown, false);
    // The numbers of a challenge card show only when a human owns it.
    if (_unitStats) _unitStats->Object().SetActive(challengeCardData.IsHumanOwned);
    if (_lockItemManager) _lockItemManager->SetLocked(false);
    HookSkins();
    _skins.Init(SkinChoice::Card::Of(*shown), false, true);
    _snapToCurrentSkin = false;
    if (_unitEffectsInfoFrame) _unitEffectsInfoFrame->SetActive(false);
}

// The frame follows the built text and not the list of effects, so effects without a text don't
// leave an empty frame on the page.
void UnitContentInfo::ShowUnitEffectsInfo(const std::vector<UnitEffect>& effects, int attackBuff, int maxHealthBuff) {
    const std::string text =
        UnitEffectsInfoBuilder::BuildUnitEffectInfo(UnitEffectsInfoBuilder::WithBuffs(effects, attackBuff, maxHealthBuff));
    if (_unitEffectsInfo) _unitEffectsInfo->SetText(text);
    if (_unitEffectsInfoFrame) _unitEffectsInfoFrame->SetActive(!text.empty());
}

// Asks for the table when the level differs from the last one seen, or when forced. During a
// level-up from 4 to 5 the timeline calls this unforced, and the difference is what fetches the
// new table.
void UnitContentInfo::UpdateLevelStatsTable(const game::UnitCardInfo& unitCardInfo, bool force) {
    const int level = unitCardInfo.level;
    if (_levelStatsScroll && (_currentLevel != level || force)) {
        const std::string name = game::CardName(unitCardInfo);
        // The answer may come after the page has gone or turned to another card, so the callback
        // holds a Handle and its own copies of the name and level instead of the record.
        net::Service<game::GameCardService>().LevelTableCardRequest(
            name, game::CardType::UNIT,
            [page = Handle(this), name, level](const protocol::cards::LevelTableCardResponse& answer) {
                if (!page) return LogInfo("Skipping update level stats, cuz component is already destroyed");
                // A table of a card that the page no longer shows is not this page's.
                if (name != page->CardName()) return LogInfo("Skipping the level table of {}", name);
                page->UpdateLevelStats(answer.unitLevelTable, level);
            });
    }
    // Noted when asking and not when the answer comes, so a second unforced call for the same
    // level sends no second request.
    _currentLevel = level;
}

// Rebuilds every row, for the highlight may have moved to another level.
void UnitContentInfo::UpdateLevelStats(const protocol::List<protocol::cards::UnitLevelTableRecord>& records,
                                       int currLevel) {
    if (!_levelStatsScroll || !_levelStatsScroll->content) return;
    SceneObject& content = *_levelStatsScroll->content;
    core::Clear(content);
    // The old rows have just been cleared, so the handle to the current one is dropped with them.
    // It stays empty if no record has the current level.
    _currLevelStatsItem = {};
    for (const auto& record : records) {
        auto& row = _unitLevelStatItemPrefab.Instantiate<UnitLevelStatItem>(&content);
        const bool isCurrent = record.level == currLevel;
        row.Init(record, isCurrent);
        if (isCurrent) _currLevelStatsItem = &row;
    }
    ShowLevelStatsActiveLevel();
}

// Called both after the rows are built and before the table is shown, since either may come first.
// Without a current row the scroll stays where it is.
void UnitContentInfo::ShowLevelStatsActiveLevel() {
    if (_levelStatsScroll && _currLevelStatsItem)
        ui::ScrollRectExtension::SnapTo(*_levelStatsScroll, _currLevelStatsItem->Object(), false);
}

// The flag is not flipped here: the clip that is played sets IsLevelStatsShown. The table is
// scrolled before its clip starts, so it comes into view already on the current level.
void UnitContentInfo::SwitchInfoAndStats() {
    if (!_animation) return;
    if (!IsLevelStatsShown) {
        ShowLevelStatsActiveLevel();
        _animation->Play("ShowLevelStats");
    } else {
        _animation->Play("ShowUnitInfo");
    }
}

void UnitContentInfo::OnUnitLevelUpButtonClicked() {
    if (!_levelUpButton || !_unitCardInfo) return;
    // The name, price and old numbers are copied at the click, because the page may show another
    // card or a fresher record by the time the answer arrives.
    LevelUpClick click{.cardName = CardName(),
                       .currency = _levelUpButton->Currency(),
                       .price = _levelUpButton->Price(),
                       .oldCard = _unitCardInfo->unitCard.OrDefault()};
    const auto currency = account::MoneyService::GetMoneyType(click.currency);
    // A level is bought with gold or silver: towards a price in anything else the player holds nothing.
    if (click.currency != "gold" && click.currency != "silver" && click.price > 0) {
        // The event is raised from the dialog's action and not here, as in the beforeStore step of
        // the purchase below. A price of zero in such a currency doesn't reach this point and goes
        // on to Pay.
        ui::WindowsManager::Current().ShowNotEnoughMoneyDialog(
            currency, ui::WindowsManager::Action(Bound(this, [this] { OnTrainFailed.Raise(); })));
        return;
    }
    // The button stays off until the page is shown again: a refusal or no answer passes without a word.
    account::Pay(*this, account::Purchase<protocol::cards::LevelUpCardResponse>{
        .price = {currency, click.price},
        .item = app::Analytics::ITEM_NAME_UPGRADE_UNIT(click.cardName),
        .send =
            [this, name = click.cardName](auto reply) {
                // Switched off as part of sending, so a second click can't ask for another level
                // while the first answer is awaited.
                _levelUpButton->interactable = false;
                if (_soundService) _soundService->PlaySound(app::SoundId::InfoWindowUpgradeButtonClick);
                net::Service<game::GameCardService>().LevelUpCardRequest(name, std::move(reply));
            },
        .paid = [this, click](const auto& answer) { OnLevelUpAnswer(click, answer); },
        .beforeStore = [this] { OnTrainFailed.Raise(); },
        .progress = false,
        .toastRefusal = false});
}

// The log entry and OnLevelUp go out for each answer that carries a unit, even if the page has
// moved on, since the level was gained all the same. Only the animation depends on the card still
// being shown.
void UnitContentInfo::OnLevelUpAnswer(const LevelUpClick& click, const protocol::cards::LevelUpCardResponse& response) {
    const bool stillShown = click.cardName == CardName();
    if (!response.unitCard || !response.unitCard->unitCard) {
        LogWarning("The level-up of {} came without the unit", click.cardName);
        if (stillShown) {
            // Filling the page again from the collection works out the button's state anew; it was
            // switched off when the request was sent.
            if (auto own = game::CardsManager::Current().GetUnitCardInfo(click.cardName))
                Init(own, _canChooseSkin, false);
        }
        return;
    }
    app::Analytics::LogEventLevelUp(click.cardName, response.unitCard->level);
    OnLevelUp.Raise();
    if (!stillShown) return;
    StartUnitUpgradeTimeline(response.unitCard.Share(), click.oldCard);
}

// Compares with the card copied at the click. HandleUnitCardInfoChanged may already have replaced
// _unitCardInfo: an attack raised from 10 to 12 gives "True" against the old card, but 12 against
// 12 would give "False" and hide the gain.
void UnitContentInfo::StartUnitUpgradeTimeline(game::UnitCardPtr newCardInfo, const protocol::card::UnitCard& oldCard) {
    if (_levelUpButton) _levelUpButton->interactable = false;
    auto* memory = TimeMachineMemory();
    // Without a timeline nothing would call back to finish the level-up, so the new record is
    // shown at once.
    if (!memory || !_levelUpTimeline) {
        LogWarning("The level-up of {} has no timeline to play", CardName());
        return Init(std::move(newCardInfo), _canChooseSkin, false);
    }
    const auto& newCard = *newCardInfo->unitCard;
    auto& keys = memory->Memory();
    keys.Set("NewLevel", std::to_string(newCardInfo->level));
    keys.Set("IsNewAttack", Flag(newCard.attackValue > oldCard.attackValue));
    keys.Set("NewAttack", std::to_string(newCard.attackValue));
    keys.Set("IsNewAbility", Flag(newCard.abilityValue > oldCard.abilityValue));
    keys.Set("NewAbility", std::to_string(newCard.abilityValue));
    keys.Set("IsNewHealth", Flag(newCard.healthValue > oldCard.healthValue));
    keys.Set("NewHealth", std::to_string(newCard.healthValue));
    keys.Set("NewStats", _unitStats ? _unitStats->BuildNextLevelStatsLabel(*newCardInfo, _isUnitUpgradeAllowed) : "");
    // The record is moved in last, as the keys above are read from it. Everything has to be in
    // place before Restart, because the timeline's callbacks look for this entry.
    memory->UserData["NewUnitCardInfo"] = std::move(newCardInfo);
    _levelUpTimeline->Restart();
}

// Gives the record that the running level-up is about, or null if the callback should do nothing.
// The handler's name is used just for the log.
game::UnitCardPtr UnitContentInfo::TimelineRecord(std::string_view handler) {
    auto* memory = TimeMachineMemory();
    if (!memory) return nullptr;
    // The pointer form of any_cast gives null instead of throwing when the entry holds another
    // type.
    const auto found = memory->UserData.find("NewUnitCardInfo");
    const game::UnitCardPtr* record =
        found == memory->UserData.end() ? nullptr : std::any_cast<game::UnitCardPtr>(&found->second);
    LogInfo("{}: newUnitCardInfo={}", handler, record ? core::ProtoToString(*record) : "null");
    if (!record || !*record) return nullptr;
    // The player may have turned to another card while it played.
    if (game::CardName(**record) != CardName()) return nullptr;
    return *record;
}

// Runs while the timeline is still playing and brings only the experience bar and the level table
// up to date. The rest waits for OnUnitUpgradeTimelineFinished.
void UnitContentInfo::OnUnitUpgradeLevelChangedInTimeline() {
    const game::UnitCardPtr record = TimelineRecord("OnUnitUpgradeLevelChangedInTimeline");
    if (!record) return;
    if (_levelProgress)
        _levelProgress->SetProgress(record->level, record->points, record->levelUpPoints, record->currLevelPoints);
    UpdateLevelStatsTable(*record, false);
}

void UnitContentInfo::OnUnitUpgradeTimelineFinished() {
    const game::UnitCardPtr record = TimelineRecord("OnUnitUpgradeTimelineFinished");
    if (!record) return;
    // The local copy of the pointer keeps the record alive after its entry is erased. With the
    // entry gone, a later callback finds nothing to apply.
    if (auto* memory = TimeMachineMemory()) memory->UserData.erase("NewUnitCardInfo");
    Init(record, _canChooseSkin, false);
}

void UnitContentInfo::RefreshUnitSkins() {
    if (!_unitCardInfo) return;
    _skins.Init(SkinChoice::Card::Of(*_unitCardInfo), _canChooseSkin, _snapToCurrentSkin);
    _snapToCurrentSkin = false;
}

// Takes the fresh record but redraws only the skins. The level bar and the numbers keep what they
// show, so a change that arrives during a level-up doesn't run ahead of the timeline.
void UnitContentInfo::HandleUnitCardInfoChanged(const std::string& unitCardName) {
    if (!_unitCardInfo || unitCardName != CardName()) return;
    if (auto fresh = game::CardsManager::Current().GetUnitCardInfo(unitCardName)) _unitCardInfo = std::move(fresh);
    RefreshUnitSkins();
}

}  // namespace mg::cards
