#include "client/client.hpp"

#include <optional>
#include <stdexcept>

#include "app/build_constants.hpp"
#include "app/startup/local_services.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "app/startup/start_failure.hpp"
#include "client/account_seams.hpp"
#include "client/cards_seams.hpp"
#include "client/in_process_server.hpp"
#include "client/modes_seams.hpp"
#include "client/network_services.hpp"
#include "client/tutorial_seams.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/device.hpp"
#include "engine/device/log.hpp"
#include "engine/device/preferences.hpp"
#include "engine/sdk/sdks.hpp"
#include "server/store/directory_lock.hpp"

namespace mg::client {

namespace {

app::StartFailure FailureOf(const server::UnusableStorageError& error, const Options& options) {
    using enum server::UnusableStorageError::Kind;
    using Reason = app::StartFailure::Reason;
    switch (error.What()) {
    case Directory: return {Reason::UnwritableDirectory, error.Path()};
    case File: return {Reason::UnopenableFile, error.Path()};
    // The player names the data directory, not the server's folder within it.
    case InUse: return {Reason::InUse, options.dataDirectory};
    }
    throw std::logic_error("an unknown kind of unusable storage");
}

// None where the game plays on another server, or where this one could keep nothing: the player is told of that.
std::unique_ptr<InProcessServer> StartOwnServer(const Options& options, std::optional<app::StartFailure>& failure) {
    if (!options.servers.empty() || app::BuildConstants::HasDeployedServers()) return nullptr;
    // On the terminal too, for a start without a display.
    try {
        return std::make_unique<InProcessServer>(options);
    } catch (const server::UnusableStorageError& error) {
        LogError("{}", error.what());
        failure = FailureOf(error, options);
    }
    return nullptr;
}

// Reads the files that the game keeps beside the server's. One that is there but may not be read stops the start, and
// from then on the folder is left alone, so that the player can mend it and lose nothing.
std::optional<app::StartFailure> UnreadableFile() {
    DataDirectory& directory = DataDirectory::Current();
    Preferences::Current();
    Device::Current().ReadKeptFiles();
    // The store makes its folder when it starts.
    if (directory.UnreadableFiles().empty()) Sdks::Current();
    if (directory.UnreadableFiles().empty()) return std::nullopt;
    app::StartFailure failure{app::StartFailure::Reason::UnopenableFile,
                              directory.Path() / directory.UnreadableFiles().front()};
    // On the terminal too, for a start without a display.
    LogError("{} may not be read; the game cannot start on this folder until it may", failure.path.string());
    directory.Close();
    return failure;
}

}  // namespace

Client::Client(const Options& options)
    : _server(StartOwnServer(options, _startFailure)),
      _engine(
          {.title = "Marrowgate", .size = options.size, .fullscreen = options.fullscreen, .headless = options.headless},
          // A game that cannot start leaves the data directory alone, also where another game is playing on it.
          _startFailure ? std::filesystem::path() : options.dataDirectory) {
    Display::Current()->SetIcon(Sprite::Find("ui/window_icon"));
    if (!_startFailure) _startFailure = UnreadableFile();
    if (_startFailure) {
        app::ShowStartFailure(*_startFailure);
        return;
    }
    std::vector<app::Uri> servers;
    for (const std::string& address : options.servers) servers.push_back(app::Uri::Parse(address));
    using app::BuildConstants::RunServers;
    if (!servers.empty()) RunServers::Current().Use(servers, RunServers::Origin::CommandLine);
    if (_server) {
        RunServers::Current().Use({app::Uri::Parse(_server->Get().Address())}, RunServers::Origin::InProcess);
        for (const auto& [file, keptAs] : _server->SetAsideFiles()) DataDirectory::Current().NoteSetAside(file, keptAs);
    }
    World::Current().Local<net::ServiceFactories>() = NetworkServices();
    BindAccountSeams();
    BindCardsSeams();
    BindModesSeams();
    BindTutorialSeams();

    if (options.scene.empty()) {
        app::StartLocalServices();
    } else {
        app::SceneLoadingManager::LoadSceneAsync(options.scene);
    }
}

Client::~Client() = default;

server::LocalServer& Client::Server() {
    if (!_server) throw std::runtime_error("the game is not playing on its own server");
    _server->AwaitDelivery();
    return _server->Get();
}

void Client::Step(double seconds) {
    CatchUp();
    _engine.Step(seconds);
}

void Client::CatchUp() {
    if (_server) _server->CatchUp();
}

}  // namespace mg::client
