/*
 * Keeps two training buttons in step with the unit on the page. OnUpdate compares the shown record
 * with the one last used, and Refresh shows a button only for an owned unit with a matching offer
 * in the store; the store's updates call Refresh too. A click looks the offer up again and opens
 * the training window with it.
 */
#include "cards/train/train_unit_entry.hpp"

#include "cards/info/unit_content_info.hpp"
#include "cards/train/train_unit_window.hpp"
#include "engine/reflection/describe.hpp"
#include "game/cards/training_store.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {

MG_COMPONENT(TrainUnitEntry, Component, _unitContent, _train, _trainForVideo, OnTrainClick, OnTrainForVideoClick);

void TrainUnitEntry::OnStart() {
    if (auto* hub = net::AppService::FindCurrent()) _store = hub->Find<game::ITrainingStore>();
    if (_store) _store->TrainingCardsUpdated.Subscribe(this, &TrainUnitEntry::Refresh);
    Refresh();
}

void TrainUnitEntry::OnUpdate() {
    // Compares record pointers, so a new record of the same unit also brings a refresh.
    if (Shown() != _shown) Refresh();
}

// Nothing while the window shows a hero or a spell.
game::UnitCardPtr TrainUnitEntry::Shown() const {
    return _unitContent && _unitContent->Object().ActiveInHierarchy() ? _unitContent->Record() : nullptr;
}

// Only an owned unit is trained.
void TrainUnitEntry::Refresh() {
    _shown = Shown();
    const bool owned = _shown && _shown->isUserOwned && _store;
    const std::string& name = _shown ? game::CardName(*_shown) : "";
    if (_train) _train->SetActive(owned && _store->FindTrainingCard(name, false));
    if (_trainForVideo) _trainForVideo->SetActive(owned && _store->FindTrainingCard(name, true));
}

void TrainUnitEntry::Open(bool isTrainingByAdv) {
    if (!_store || !_shown) return;
    const game::UserTrainingCardInfo* offer = _store->FindTrainingCard(game::CardName(*_shown), isTrainingByAdv);
    // The offer may have gone since the button was drawn; refreshing then hides it.
    if (!offer) return Refresh();
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::Train, game::TrainUnitWindowParameters{*offer});
}

}  // namespace mg::cards
