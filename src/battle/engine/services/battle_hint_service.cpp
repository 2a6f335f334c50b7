/*
 * Drives the battle's banners, one for each hint type. The constructor indexes the given banners
 * by their hintType, and showing, hiding or fetching one goes through GetHint, which looks in that
 * map. ShowHint calls Init before Show, so the new text is in place and the timeline rewound
 * before it plays. Hiding a banner stops its timeline and deactivates its content, while
 * SetHintsVisible touches only the alpha of the shared container.
 */
#include "battle/engine/services/battle_hint_service.hpp"

#include <stdexcept>

#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE_HINT_SERVICE");

}  // namespace

MG_COMPONENT(BattleHint, Component, hintType, interruptable, _content, _message, _timeline, Show, Hide);

void BattleHint::Init(const std::string& message) {
    _message->SetText(message);
    // Evaluate applies the state at time 0 straight away, so the banner does not start from the
    // pose in which its last run ended.
    _timeline->Stop();
    _timeline->SetTime(0);
    _timeline->Evaluate();
}

void BattleHint::Show() {
    _content->SetActive(true);
    _timeline->Play();
}

void BattleHint::Hide() {
    _timeline->Stop();
    _content->SetActive(false);
}

BattleHintService::BattleHintService(Handle<Group> hintsVisibilityContainer,
                                     const std::vector<Handle<BattleHint>>& hints)
    : _hintsVisibilityContainer(std::move(hintsVisibilityContainer)) {
    for (const Handle<BattleHint>& hint : hints) {
        // The key is read once, here, so a later change of hintType does not move the banner.
        // emplace never overwrites: if two banners both keep the default Simple, the second gets
        // false and throws.
        if (!_hintsMap.emplace(hint->hintType, hint).second) {
            throw std::logic_error(fmt::format("The battle has two {} hints", EnumName(hint->hintType)));
        }
    }
}

void BattleHintService::ShowHint(BattleHintType hintType, const std::string& message) {
    kLog.LogDebug("ShowHint {}: {}", EnumName(hintType), message);
    BattleHint& hint = GetHint(hintType);
    hint.Init(message);
    hint.Show();
}

void BattleHintService::HideHint(BattleHintType hintType) {
    kLog.LogDebug("HideHint {}", EnumName(hintType));
    GetHint(hintType).Hide();
}

void BattleHintService::HideAllHints() {
    kLog.LogDebug("HideAllHints");
    for (const auto& [type, hint] : _hintsMap) {
        // A banner that is not interruptable stays up until HideHint is called for its type.
        if (hint->interruptable) hint->Hide();
    }
}

void BattleHintService::SetHintsVisible(bool isVisible) {
    kLog.LogDebug("SetHintsVisible: {}", core::ToText(isVisible));
    // A banner shown while the alpha is 0 plays unseen and is there when the alpha returns to 1.
    _hintsVisibilityContainer->alpha = isVisible ? 1 : 0;
}

BattleHint& BattleHintService::GetHint(BattleHintType hintType) const {
    const auto found = _hintsMap.find(hintType);
    if (found == _hintsMap.end()) throw std::logic_error(fmt::format("The battle has no {} hint", EnumName(hintType)));
    return *found->second;
}

}  // namespace mg::battle
