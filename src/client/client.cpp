#include "client/client.hpp"

#include "app/build_constants.hpp"
#include "app/startup/local_services.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "client/account_seams.hpp"
#include "client/network_services.hpp"

namespace mg::client {

Client::Client(const Options& options)
    : _engine(
          {.title = "Marrowgate", .size = options.size, .fullscreen = options.fullscreen, .headless = options.headless},
          options.dataDirectory) {
    Display::Current()->SetIcon(Sprite::Find("ui/window_icon"));
    std::vector<app::Uri> servers;
    for (const std::string& address : options.servers) servers.push_back(app::Uri::Parse(address));
    using app::BuildConstants::RunServers;
    if (!servers.empty()) RunServers::Current().Use(servers, RunServers::Origin::CommandLine);
    World::Current().Local<net::ServiceFactories>() = NetworkServices();
    BindAccountSeams();

    if (options.scene.empty()) {
        app::StartLocalServices();
    } else {
        app::SceneLoadingManager::LoadSceneAsync(options.scene);
    }
}

void Client::Step(double seconds) {
    _engine.Step(seconds);
}

}  // namespace mg::client
