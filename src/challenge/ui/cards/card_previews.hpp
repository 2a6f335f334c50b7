// The widgets that draw one challenge card: a unit's or hero's portrait with its level, and a spell's picture with
// its title, level and cost.
#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class LevelProgress;
class UnitAvatar;
}  // namespace mg::ui

namespace mg::challenge {

class UnitCardPreview : public Component {
public:
    void Init(const std::string& cardName, int level, int skinNumber);
    void Clear();

private:
    Handle<ui::UnitAvatar> _avatar;
    Handle<ui::LevelProgress> _levelProgress;  // may be absent
};

class SpellCardPreview : public Component {
public:
    void Init(const std::string& cardName, const std::string& cardTitle, int level, int mana);
    void Clear();

private:
    Handle<Text> _titleLabel;  // may be absent
    Handle<Image> _cardIcon;
    Handle<ui::LevelProgress> _levelProgress;  // may be absent
    Handle<Text> _manaLabel;
};

}  // namespace mg::challenge
