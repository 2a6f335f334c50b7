// Pictures chosen by a name or a number: a card's back, a unit's portrait, a player's face.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::ui {

class CardBack : public Component {
public:
    void Init(int cardBackId);

private:
    Handle<Image> _cardBackImage;
};

class UnitAvatar : public Component {
public:
    void Init(const std::string& unitName, int skinNumber);
    void SetActive(bool active) { Object().SetActive(active); }
    void SetLocked(bool locked);
    void Clear();

private:
    Handle<Image> _avatar;
    Handle<Image> _background;
    // Sprite names with {0} for the unit and {1} for its skin. Without them it is the unit's usual portrait.
    std::string _resourceNameTemplate;
    std::string _resourceNameWithSkinTemplate;
    protocol::card::HeroClass _heroClass{};
};

class UserAvatar : public Component {
public:
    void Init(int avatarId, int avatarFrameId);

private:
    Handle<Image> _avatar;
    Handle<Image> _frame;
};

}  // namespace mg::ui
