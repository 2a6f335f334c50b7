// Lets the player pick one unit out of a few, and tells the opener which one when the window goes. It closes only
// through its choose button, which stays locked until a unit is picked.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "game/card_views/collection_item.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::store {

struct ChooseUnitWindowParameters {
    std::string title;                   // localized already
    std::vector<std::string> UnitsList;  // unit card names, in the order shown
    // Called once, as the window goes, with the collection's own name of the chosen unit, or with none.
    std::function<void(const std::optional<std::string>&)> UnitChoosedCallback;
};

class ChooseUnitWindow : public ui::WindowWithParams<ChooseUnitWindowParameters> {
public:
    void OnChooseButtonPressed();
    // The window goes only through its choose button.
    void OnBackButtonPressed() override {}
    void HandleUnitPreviewItemClick(const game::CollectionItem::ItemDataPtr& itemData);

    const game::UnitCardPtr& ChosenUnit() const { return _chosenUnit; }

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void OnDestroy() override;

    void CreateItems(const std::vector<std::string>& unitsList);
    void ChooseUnitItem(const game::CollectionItem::ItemDataPtr& itemData);
    void UpdateChooseButton();

    Handle<Text> _title;
    Handle<SceneObject> _content;  // the scroll view's
    Template _unitItemTemplate;
    Handle<ui::LockItemManager> _chooseButtonLockItemManager;

    std::map<game::CollectionItem::ItemDataPtr, Handle<game::CollectionItem>> _items;
    game::UnitCardPtr _chosenUnit;
    std::function<void(const std::optional<std::string>&)> _unitChoosedCallback;
};

}  // namespace mg::store
