/*
 * Makes the local services, wires them together and registers them for lookup. All of it happens
 * while the bootstrap state is being constructed, which in turn happens while the state machine
 * is, so the services exist before any state is entered. Since lookup does not work during that
 * time, each service is handed what it needs as an argument. The factories hold the steps that go
 * beyond a plain constructor call.
 */
#include "app/startup/game.hpp"

#include "app/ads/ads_rewards_service.hpp"
#include "app/ads/rewarded_video_service.hpp"
#include "app/client_info.hpp"
#include "app/localization/l10n.hpp"
#include "app/services/resident_objects_service.hpp"
#include "app/sound/sound_mixer.hpp"
#include "app/startup/game_bootstrapper.hpp"
#include "engine/device/log.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/sdk/sandbox_share.hpp"

namespace mg::app {
namespace {
namespace ServicesFactory {

std::shared_ptr<ISoundService> CreateSoundService(const GameData& gameData, Component& coroutineRunner,
                                                  IGamePersistentPropertiesService& properties,
                                                  IResidentObjectsService& residentObjects) {
    auto& settings = gameData.soundServiceSettingsPrefab.Instantiate<SoundServiceSettings>();
    // The registry comes in as a parameter because it cannot be looked up yet. It receives the new
    // object before the sound service is built on its settings.
    residentObjects.RegisterObject(settings.Object());
    return std::make_shared<SoundService>(settings, coroutineRunner, properties);
}

std::shared_ptr<ILocalizationService> CreateLocalizationService(const GameData& gameData,
                                                                IGamePersistentPropertiesService& properties) {
    // Bound by position: the order of the two members in the settings decides which one is the
    // path and which the format.
    const auto& [path, format] = gameData.localizationServiceSettings;
    // Starts in the stored locale, so the properties must be usable before this runs.
    auto service = std::make_shared<LocalizationService>(properties.Properties().Locale.GetValue(), path, format);
    // The helper gets the service directly, since it is not registered at this point.
    LocalizationHelper::Init(*service);
    return service;
}

std::shared_ptr<IRewardedVideoService> CreateRewardedVideoService() {
    auto service = std::make_shared<SdkRewardedVideoService>();
    service->Init();
    return service;
}

}  // namespace ServicesFactory
}  // namespace

BootstrapState::BootstrapState(const GameData& gameData, Component& coroutineRunner) {
    LogInfo("[BootstrapState] RegisterServices");

    // All are made before any is registered, so none can look another up while it is being made.
    const auto residentObjects = std::make_shared<ResidentObjectsService>();
    // The order follows the needs: the properties are built on the storage, sound and localization
    // read the properties, and sound also needs the resident objects.
    const auto storage = std::make_shared<PreferenceStorageService>();
    const auto properties = std::make_shared<GamePersistentPropertiesService>(*storage);
    const auto sound = ServicesFactory::CreateSoundService(gameData, coroutineRunner, *properties, *residentObjects);
    const auto localization = ServicesFactory::CreateLocalizationService(gameData, *properties);
    const auto adsRewards = std::make_shared<AdsRewardsService>();
    const auto rewardedVideo = ServicesFactory::CreateRewardedVideoService();

    // Each is registered under its interface, which is the type that callers must ask for; asking
    // for the concrete class would be a different key.
    AllServices::RegisterSingle<IResidentObjectsService>(residentObjects);
    AllServices::RegisterSingle<IPersistentStorageService>(storage);
    AllServices::RegisterSingle<IGamePersistentPropertiesService>(properties);
    AllServices::RegisterSingle<ISoundService>(sound);
    AllServices::RegisterSingle<ILocalizationService>(localization);
    AllServices::RegisterSingle<IAdsRewardsService>(adsRewards);
    AllServices::RegisterSingle<IRewardedVideoService>(rewardedVideo);

    UrlOpener::Current().AllowStoreLink(Utils::GetAppLink());
    // The desktop has no store to open the link with.
    UrlOpener::Current().HandleStoreLink(&SandboxShare::ShowStorePage);
}

// Only logs, because the constructor has already done the work. Entering the state again would not
// make the services a second time.
void BootstrapState::Enter() {
    LogInfo("[BootstrapState] Enter");
}

// Nothing is torn down: the services stay registered for the states that follow.
void BootstrapState::Exit() {
    LogInfo("[BootstrapState] Exit");
}

GameStateMachine::GameStateMachine(const GameData& gameData, Component& coroutineRunner) {
    // The key must be the state's own type, since the machine looks it up by that and casts to it
    // without a further check.
    _states[typeid(BootstrapState)] = std::make_unique<BootstrapState>(gameData, coroutineRunner);
}

}  // namespace mg::app
