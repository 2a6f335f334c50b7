// A unit's health and the poison in it, as two fills that ease towards their values.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::battle {

class UnitHealthBar : public Component {
public:
    // Both fills are empty if the maximum is 0.
    void UpdateStats(int heal, int maxHeal, int poison, bool instantly);
    void Clear() { UpdateStats(0, 0, 0, true); }

    Handle<Image> fullHealthBar;
    Handle<Image> poisonBar;

private:
    void OnUpdate() override;

    float _fullHealthFill = 1;
    float _poisonFill = 0;
    bool _needUpdate = false;
};

}  // namespace mg::battle
