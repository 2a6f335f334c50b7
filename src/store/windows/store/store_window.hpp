// The store: one scrolling page of sections, one for each kind of goods, which other windows open at a section by its
// id. The mini store sells only gold or only gems, over the window that found them short.
#pragma once

#include <string>

#include "engine/assets/template.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class RawImage;
class ScrollView;
}  // namespace mg::inline engine

namespace mg::account {
class PurchasingMicroService;
}

namespace mg::store {

class AmplificationContent;
class CollectibleItemsContent;
class OffersContent;
class PurchasableContent;
class SafeContent;
class SilverContent;
class StoreService;
class TrainingCardContent;

using StoreWindowParameters = ui::StoreWindowParameters;

class StoreWindow : public ui::Window, public ui::IStoreWindow {
public:
    using WindowParameters = StoreWindowParameters;

    // Centres the section of that id, hidden or not; a blank id does nothing.
    void ScrollToContentWithId(const std::string& contentId) override;
    // Whether every section that waits on the server has had its answer.
    bool IsInitFinished() const { return _isInitFinished; }

private:
    void OnAwake() override;
    Routine InitCoroutine(std::any parameters) override;
    // Centred, or with the section's heading at the top of the view.
    void ScrollTo(const std::string& contentId, bool centred);

    Handle<ScrollView> _mainScroll;
    Handle<OffersContent> _offersContent;
    Handle<CollectibleItemsContent> _collectibleItemsContent;
    Handle<AmplificationContent> _amplificationContent;
    Handle<SafeContent> _safeContent;
    Handle<TrainingCardContent> _trainingContent;
    Handle<PurchasableContent> _gemsContent;
    Handle<PurchasableContent> _goldContent;
    Handle<SilverContent> _silverContent;

    Handle<StoreService> _storeService;
    bool _isInitFinished = false;
};

class MiniStoreWindow : public ui::WindowWithParams<ui::PurchasableContentType> {
public:
    bool CreateBackgroundSnapshot() const override { return true; }

private:
    Routine InitCoroutine(WindowParameters purchasableContentType) override;
    void OnBackgroundSnapshotTaken(std::shared_ptr<Texture> texture) override;

    Handle<SceneObject> _contentRoot;
    Template _gemContent;
    Template _goldContent;
    Handle<RawImage> _background;
    Handle<account::PurchasingMicroService> _purchasingMicroService;
};

// On a button of another window: opens the store at a section, and may close that window first.
class OpenStoreManager : public Component {
public:
    void OpenStore();

private:
    std::string _contentId;
    bool _closeWindow = false;
};

}  // namespace mg::store
