/*
 * Builds one clickable item for each listed unit that the collection knows, keeps the latest pick
 * in _chosenUnit and reports it from OnDestroy. The choose button merely closes the window; the
 * answer travels with the window's destruction.
 */
#include "store/windows/choose_unit/choose_unit_window.hpp"

#include <fmt/ranges.h>

#include "core/scene/transform_ext.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::store {

MG_COMPONENT(ChooseUnitWindow, ui::Window, _title, _content, _unitItemTemplate, _chooseButtonLockItemManager,
             OnChooseButtonPressed);

Routine ChooseUnitWindow::InitCoroutine(WindowParameters parameters) {
    // Stored before the list is checked, so that the early close below still answers the opener,
    // with nullopt.
    _unitChoosedCallback = std::move(parameters.UnitChoosedCallback);
    CreateItems(parameters.UnitsList);
    if (_title) _title->SetLiteral(parameters.title);
    UpdateChooseButton();
    if (_items.empty()) {
        // Nothing can be chosen, and nothing else lets the player out.
        LogWarning("No unit of the list [{}] is in the collection; the choice goes without a name",
                   fmt::join(parameters.UnitsList, ", "));
        Close();
        co_return;
    }
    co_await NextFrame();
}

void ChooseUnitWindow::CreateItems(const std::vector<std::string>& unitsList) {
    core::Clear(*_content);
    _items.clear();
    auto& collection = game::CardsManager::Current();
    for (const auto& name : unitsList) {
        auto info = collection.GetUnitCardInfo(name);
        if (!info) {
            LogWarning("The unit {} to choose from is not in the collection", name);
            continue;
        }
        auto data = std::make_shared<game::CollectionItem::ItemData>();
        data->CardName = game::CardName(*info);
        data->Data = info;
        data->IsChoosed = false;
        data->IsDraggable = false;
        // The data owns this action, so a strong pointer captured here would make a cycle and the
        // data would never be freed.
        data->OnClickAction = Bound(this, [this, weak = std::weak_ptr(data)] {
            if (auto chosen = weak.lock()) ChooseUnitItem(chosen);
        });
        auto& item = _unitItemTemplate.Instantiate<game::CollectionItem>(_content.Get());
        item.Object().name = data->CardName;
        item.Init(data);
        _items.emplace(std::move(data), Handle(&item));
    }
}

void ChooseUnitWindow::HandleUnitPreviewItemClick(const game::CollectionItem::ItemDataPtr& itemData) {
    ChooseUnitItem(itemData);
}

// Null data, or data that holds no unit card, clears the choice and locks the button again. Items
// are compared by pointer, not by name: after a click on B with A chosen, A is unmarked and B
// marked in the same pass.
void ChooseUnitWindow::ChooseUnitItem(const game::CollectionItem::ItemDataPtr& itemData) {
    const auto* unit = itemData ? std::get_if<game::UnitCardPtr>(&itemData->Data) : nullptr;
    _chosenUnit = unit ? *unit : nullptr;
    for (const auto& [data, item] : _items) {
        if (item) item->SetChoosed(data == itemData);
    }
    UpdateChooseButton();
}

void ChooseUnitWindow::UpdateChooseButton() {
    if (_chooseButtonLockItemManager) _chooseButtonLockItemManager->SetLocked(_chosenUnit == nullptr);
}

void ChooseUnitWindow::OnChooseButtonPressed() {
    Close();
}

void ChooseUnitWindow::OnDestroy() {
    // The exchange empties the member before the call, so the callback cannot run a second time.
    if (auto callback = std::exchange(_unitChoosedCallback, nullptr)) {
        callback(_chosenUnit ? std::optional(game::CardName(*_chosenUnit)) : std::nullopt);
    }
    Window::OnDestroy();
}

}  // namespace mg::store
