/*
 * Draws one card into its widgets from plain values and keeps no card of its own, so a change
 * shows only after another Init. The level widget and the spell's title are checked before use
 * because a template may lack them; the avatar, icon and mana label must be there.
 */
#include "challenge/ui/cards/card_previews.hpp"

#include <fmt/format.h>

#include "app/resources/resource_manager.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::challenge {

MG_COMPONENT(UnitCardPreview, Component, _avatar, _levelProgress);
MG_COMPONENT(SpellCardPreview, Component, _titleLabel, _cardIcon, _levelProgress, _manaLabel);

using ui::ImageExtensions::SetSprite;

void UnitCardPreview::Init(const std::string& cardName, int level, int skinNumber) {
    _avatar->Init(cardName, skinNumber);
    if (_levelProgress) _levelProgress->SetLevel(level);
}

void UnitCardPreview::Clear() {
    _avatar->Clear();
    if (_levelProgress) _levelProgress->Clear();
}

void SpellCardPreview::Init(const std::string& cardName, const std::string& cardTitle, int level, int mana) {
    if (_titleLabel) _titleLabel->SetText(cardTitle);
    // The picture is found by the card's name, not by the title, which is only text for display.
    SetSprite(*_cardIcon, app::ResourceManager::Instance().GetSprite(cardName));
    if (_levelProgress) _levelProgress->SetLevel(level);
    _manaLabel->SetText(fmt::format("{}", mana));
}

void SpellCardPreview::Clear() {
    // An empty sprite takes the last card's picture off the icon.
    SetSprite(*_cardIcon, {});
}

}  // namespace mg::challenge
