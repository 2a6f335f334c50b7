// The base of the card info window's pages: told when the window moves to another card or goes, so that a page can
// save the skin that the player chose.
#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::ui {
class LevelProgress;
}

namespace mg::game {

class ContentInfo : public Component {
public:
    virtual void SetActive(bool isActive) { Object().SetActive(isActive); }
    bool IsActive() const { return Object().Active(); }
    // The window goes while this page is up.
    virtual void OnContentDestroy() {}
    // The window is about to show another card on this page.
    virtual void OnBeforeContentSwitch() {}

protected:
    Handle<ui::LevelProgress> _levelProgress;  // may be absent
};

}  // namespace mg::game
