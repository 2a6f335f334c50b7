#include "battle/view/players/interface/player_mana.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {

MG_COMPONENT(EnergyCrystal, Component, _lit);
MG_COMPONENT(PlayerMana, Component, _mana);

void EnergyCrystal::SetLit(bool isLit) {
    if (_lit) _lit->SetActive(isLit);
}

void PlayerMana::SetMana(int mana) {
    _manaValue = mana;
    if (_mana) _mana->SetLiteral(std::to_string(mana));
    int index = 0;
    for (EnergyCrystal* crystal : Crystals()) crystal->SetLit(index++ < mana);
}

}  // namespace mg::battle
