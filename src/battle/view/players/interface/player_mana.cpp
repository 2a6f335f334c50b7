/*
 * Turns a mana amount into crystal states by comparing each crystal's index with it, so 3 lights
 * indices 0 to 2 and an amount beyond the row lights them all. SetLit clears the mark, so a
 * SetSelected meant to last has to follow SetMana.
 */
#include "battle/view/players/interface/player_mana.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {

MG_COMPONENT(EnergyCrystal, Component, _lit, _icon, _selectedSprite);
MG_COMPONENT(PlayerMana, Component, _mana, SetSelected);

void EnergyCrystal::SetLit(bool isLit) {
    if (_lit) _lit->SetActive(isLit);
    SetSelected(false);
}

void EnergyCrystal::SetSelected(bool isSelected) {
    if (_icon) _icon->overrideSprite = isSelected ? _selectedSprite : Sprite{};
}

void PlayerMana::SetMana(int mana) {
    _manaValue = mana;
    if (_mana) _mana->SetLiteral(std::to_string(mana));
    int index = 0;
    for (EnergyCrystal* crystal : Crystals()) crystal->SetLit(index++ < mana);
}

void PlayerMana::SetSelected(int mana) {
    int index = 0;
    for (EnergyCrystal* crystal : Crystals()) crystal->SetSelected(index++ < mana);
}

}  // namespace mg::battle
