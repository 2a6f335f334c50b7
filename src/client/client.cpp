#include "client/client.hpp"

#include "app/build_constants.hpp"
#include "app/startup/local_services.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "client/account_seams.hpp"
#include "client/cards_seams.hpp"
#include "client/in_process_server.hpp"
#include "client/network_services.hpp"
#include "engine/device/data_directory.hpp"

namespace mg::client {

Client::Client(const Options& options)
    : _server(options.servers.empty() && !app::BuildConstants::HasDeployedServers()
                  ? std::make_unique<InProcessServer>(options)
                  : nullptr),
      _engine(
          {.title = "Marrowgate", .size = options.size, .fullscreen = options.fullscreen, .headless = options.headless},
          options.dataDirectory) {
    Display::Current()->SetIcon(Sprite::Find("ui/window_icon"));
    std::vector<app::Uri> servers;
    for (const std::string& address : options.servers) servers.push_back(app::Uri::Parse(address));
    using app::BuildConstants::RunServers;
    if (!servers.empty()) RunServers::Current().Use(servers, RunServers::Origin::CommandLine);
    if (_server) {
        RunServers::Current().Use({app::Uri::Parse(_server->Get().Address())}, RunServers::Origin::InProcess);
        for (const auto& file : _server->SetAsideFiles()) DataDirectory::Current().NoteSetAside(file);
    }
    World::Current().Local<net::ServiceFactories>() = NetworkServices();
    BindAccountSeams();
    BindCardsSeams();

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
