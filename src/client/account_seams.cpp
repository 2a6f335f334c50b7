/*
 * Lets code that knows only the ui, battle and app interfaces reach the account and card services,
 * through small adapters that forward each call. The adapters hold no state and look their target
 * up on each call, so they can be bound before the target exists. BindAccountSeams registers them
 * in the current world and fills in two feature hooks.
 */
#include "client/account_seams.hpp"

#include "account/image/image_service.hpp"
#include "account/windows/log_saver_and_sender.hpp"
#include "account/windows/settings_window.hpp"
#include "app/services/feature_hooks.hpp"
#include "battle/view/window/controls/battle_menu.hpp"
#include "engine/assets/template.hpp"
#include "game/cards/cards_manager.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/cards/card_catalog.hpp"
#include "ui/kit/server_image.hpp"

namespace mg::client {
namespace {

// Null outside the main scene.
const game::CardsManager* Collection() {
    return app::AllServices::Find<game::CardsManager>();
}

struct ImageLoader : ui::IImageLoader {
    void LoadImage(std::int64_t imageId, int width, int height, Handle<RawImage> target, Callback callback,
                   bool isForceRequest) override {
        net::Service<account::ImageService>().LoadImage(imageId, width, height, target, callback, isForceRequest);
    }
};

// Both lookups answer without a collection too, with null and COMMON, so a COMMON answer alone
// does not prove that the card is known.
struct CardCatalog : ui::ICardCatalog {
    const game::SpellCardInfo* GetSpellCardInfo(std::string_view cardName) const override {
        // The caller gets a bare pointer that keeps nothing alive: it is good only while something
        // else holds the record.
        return Collection() ? Collection()->GetSpellCardInfo(cardName).get() : nullptr;
    }
    game::HeroClass GetCardHeroClass(std::string_view cardName) const override {
        return Collection() ? Collection()->GetCardHeroClass(cardName) : game::HeroClass::COMMON;
    }
};

// The battle menu's tab holds the sound settings of the settings window.
struct BattleSettingsTab : battle::ISettingsFragment {
    void Init(SceneObject& tab) override {
        Template("account/settings/battle_settings").Instantiate<account::SettingsFragment>(&tab).Init({});
    }
};

// The battle menu's feedback goes to the main scene's log saver.
struct BattleFeedback : battle::ILogSaverAndSender {
    void ShareLog() override {
        // Returning the call's void result leaves the function here, so the warning below is
        // reached only when the scene has no log saver.
        if (auto* logSaver = World::Current().Find<account::LogSaverAndSender>()) return logSaver->shareLog();
        LogWarning("The scene keeps no log to send");
    }
};

// An empty name stands both for no collection and for no active deck.
std::string ActiveDeckHero() {
    const game::Deck* deck = Collection() ? Collection()->ActiveDeck() : nullptr;
    return deck ? deck->Hero : "";
}

}  // namespace

// Needs a current world to register in. Client calls it once its engine is built and before it
// starts the first scene.
void BindAccountSeams() {
    World::Current().Provide<ui::IImageLoader>(std::make_shared<ImageLoader>());
    World::Current().Provide<ui::ICardCatalog>(std::make_shared<CardCatalog>());
    World::Current().Provide<battle::ISettingsFragment>(std::make_shared<BattleSettingsTab>());
    World::Current().Provide<battle::ILogSaverAndSender>(std::make_shared<BattleFeedback>());
    app::FeatureHooks::Current().activeDeckHero = ActiveDeckHero;
    app::FeatureHooks::Current().clearImageCache = account::ImageService::ClearImageCache;
}

}  // namespace mg::client
