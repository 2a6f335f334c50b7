/*
 * Fills the store page section by section, waits until the sections that take a callback have
 * answered, and then scrolls to the section that the opener or the training tutorial wants. After
 * that, the subscriptions made in OnAwake refresh the trainings and the safes from the same
 * service. The mini store builds a single section from a template and closes itself after a
 * successful purchase. OpenStoreManager passes a section id to the windows manager.
 */
#include "store/windows/store/store_window.hpp"

#include <stdexcept>

#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "core/scene/rect_transform_ext.hpp"
#include "core/tasks/multi_action.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/widgets/layout.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "net/hub/app_service.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/store/store_contents.hpp"
#include "ui/kit/lists/scrolling.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(StoreWindow, ui::Window, _mainScroll, _offersContent, _collectibleItemsContent, _amplificationContent,
             _safeContent, _trainingContent, _gemsContent, _goldContent, _silverContent);
MG_COMPONENT(MiniStoreWindow, ui::Window, _contentRoot, _gemContent, _goldContent, _background);
MG_COMPONENT(OpenStoreManager, Component, _contentId, _closeWindow, OpenStore);

namespace {

// True for an empty text too, since the search then finds nothing.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void StoreWindow::OnAwake() {
    Window::OnAwake();
    playOpenSound = true;
    playCloseSound = true;
    if (_appService) _storeService = _appService->Find<StoreService>();
    // Without the service there is nothing to subscribe to, and InitCoroutine skips the sections
    // that depend on it.
    if (!_storeService) return;
    // The handles are tested at each update and not only here, so an update that finds no section
    // or no service is dropped.
    _storeService->TrainingCardsUpdated.Subscribe(this, [this] {
        if (_trainingContent && _storeService) _trainingContent->UpdateItems(_storeService->TrainingCards());
    });
    _storeService->SafesUpdated.Subscribe(this, [this] {
        if (_safeContent && _storeService) _safeContent->Init(_storeService->NonAdsSafes());
    });
}

Routine StoreWindow::InitCoroutine(std::any parameters) {
    const auto scrollTo = ui::ParametersAs<std::optional<WindowParameters>>(std::move(parameters));
    auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
    if (_storeService) {
        _safeContent->Init(_storeService->NonAdsSafes());
        _amplificationContent->Init(*_storeService);
        _trainingContent->Init(_storeService->TrainingCards(),
                               ui::Tutorials::IsTutorialStarted(ui::TutorialType::TrainCard));
        if (auto* collectibles = _storeService->GetMicroService<CollectibleItemsMicroService>())
            _collectibleItemsContent->Init(*_windowsManager, *collectibles);
    }

    // The wait below covers four callbacks. All are created before the first section starts, so
    // that a section that answers at once is not taken for the last one.
    core::MultiAction completion;
    const auto gems = completion.CreateEmptyCallback();
    const auto gold = completion.CreateEmptyCallback();
    const auto silver = completion.CreateEmptyCallback();
    const auto offers = completion.CreateEmptyCallback();
    if (payments) {
        _gemsContent->Init(*payments, gems);
        _goldContent->Init(*payments, gold);
    } else {
        // With no payment service nobody else would call these two, and the wait below would not
        // end. The silver callback is treated the same way.
        gems();
        gold();
    }
    if (_storeService)
        _silverContent->Init(*_storeService, silver);
    else
        silver();
    _offersContent->Init(offers);

    co_await completion.WaitForCompletion();
    _isInitFinished = true;
    // The sections have just been filled, so their sizes are brought up to date before anything is
    // measured for scrolling.
    RebuildLayout(Object());
    // An id given by the opener goes before the tutorial's own target.
    if (scrollTo && !IsBlank(scrollTo->scrollToContentWithId)) {
        ScrollToContentWithId(scrollTo->scrollToContentWithId);
    } else if (ui::Tutorials::IsTutorialStarted(ui::TutorialType::TrainCard)) {
        // The training tutorial points at the trainings, which lie below the fold: they come up under their heading.
        ScrollTo("TRAINING", false);
    }
}

void StoreWindow::ScrollToContentWithId(const std::string& contentId) {
    ScrollTo(contentId, true);
}

void StoreWindow::ScrollTo(const std::string& contentId, bool centred) {
    // A blank id or a missing scroll view ends quietly here, while an id that no section carries
    // is logged as an error at the end.
    if (IsBlank(contentId) || !_mainScroll || !_mainScroll->content) return;
    for (SceneObject* child : _mainScroll->content->Children()) {
        const auto* section = child->Find<StoreContent>();
        // Children without a StoreContent are passed over, letter case is ignored, and the first
        // section that matches wins.
        if (!section || !core::EqualsIgnoreCase(section->ContentId(), contentId)) continue;
        LogInfo("Scrolling to content: {}", contentId);
        // This can also be called from outside after initialisation, so the layout is rebuilt here
        // again before positions are read.
        RebuildLayout(Object());
        if (centred) return ui::ScrollRectExtension::SnapTo(*_mainScroll, *child, true);
        // The section's top, its heading, meets the top of the view.
        const SceneObject& viewport = _mainScroll->Viewport();
        // Both tops are in the viewport's coordinates, with y pointing up. A view top at 300 and a
        // section top at -500 give 800, so the content rises by 800; a section above the view
        // gives a negative number and the content moves down.
        const float above = viewport.LocalRect().max.y - core::GetBoundsIn(*child, viewport).max.y;
        // Movement left over from an earlier scroll would otherwise carry the content away from
        // the new position.
        _mainScroll->StopMovement();
        _mainScroll->content->position.y += above;
        // A section near the end of the page may be too low to reach the top of the view, so the
        // content is held within its scrolling limits.
        _mainScroll->Clamp();
        return;
    }
    LogError("Content for scrolling not found (ContentId: {})", contentId);
}

// Mini store

Routine MiniStoreWindow::InitCoroutine(WindowParameters purchasableContentType) {
    // Stays null for a value that is neither gold nor gems, and the throw below then comes before
    // anything is instantiated.
    const Template* content = nullptr;
    switch (purchasableContentType) {
    case ui::PurchasableContentType::GOLD: content = &_goldContent; break;
    case ui::PurchasableContentType::GEM: content = &_gemContent; break;
    }
    if (!content) {
        throw std::out_of_range(
            fmt::format("purchasableContentType: {}: Content support not implemented", int(purchasableContentType)));
    }
    // Without a content root, the section goes directly under the window.
    auto& section = content->Instantiate<PurchasableContent>(_contentRoot ? _contentRoot.Get() : &Object());
    auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
    if (payments) {
        // The empty callback means that this window does not wait for the section's answer, only
        // for the next frame.
        section.Init(*payments, {});
        _purchasingMicroService = payments->GetMicroService<account::PurchasingMicroService>();
        // The handler ignores its arguments, so it closes the window whichever purchase has
        // succeeded.
        if (_purchasingMicroService)
            _purchasingMicroService->PurchaseSuccess.Subscribe(this, [this](const auto&, const auto*) { Close(); });
    }
    co_await NextFrame();
}

void MiniStoreWindow::OnBackgroundSnapshotTaken(std::shared_ptr<Texture> texture) {
    if (_background) _background->texture = std::move(texture);
}

// Open-store manager

void OpenStoreManager::OpenStore() {
    auto* windows = app::AllServices::Find<ui::WindowsManager>();
    // Returning before the close keeps the other window open when there is no manager to open the
    // store.
    if (!windows) return;
    if (_closeWindow) {
        if (auto* window = Object().FindInParents<ui::Window>()) window->Close();
    }
    windows->OpenStore(_contentId);
}

}  // namespace mg::store
