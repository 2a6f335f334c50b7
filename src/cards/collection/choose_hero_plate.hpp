// The plate on which a new deck's hero is chosen: the hero standing, its name and ability, and the button that
// creates the deck.
#pragma once

#include "engine/scene/component.hpp"
#include "game/cards/card_records.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class CustomButton;
class UnitSkeletonContainer;
}  // namespace mg::ui

namespace mg::cards {

class ChooseHeroPlate : public Component {
public:
    void Init(const game::HeroCardPtr& heroInfo);
    // Also closes the plate.
    void Clear();

    // Null until a hero is chosen.
    const game::HeroCardPtr& HeroCardInfo() const { return _heroCardInfo; }
    bool IsShown() const { return _isShown; }
    void SetShown(bool shown) { _isShown = shown; }

private:
    void OnAwake() override { Clear(); }

    Handle<Text> _heroName;
    Handle<ui::UnitSkeletonContainer> _heroContainer;
    Handle<Image> _abilityIcon;
    Handle<Text> _abilityDescription;
    Handle<ui::CustomButton> _chooseButton;
    game::HeroCardPtr _heroCardInfo;
    bool _isShown = false;
};

// A level on a ring that fills round, with a marker that travels along its edge.
class RoundCollectionLevel : public Component {
public:
    void SetLevelProgress(int level, float levelProgress);
    void SetLevel(int) {}

private:
    float _radius = 0;
    Handle<Image> _levelProgress;
    Handle<Text> _levelText;
    Handle<SceneObject> _moveSerif;
};

}  // namespace mg::cards
