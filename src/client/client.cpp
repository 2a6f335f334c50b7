#include "client/client.hpp"

namespace mg::client {

Client::Client(const Options& options)
    : _engine(
          {.title = "Marrowgate", .size = options.size, .fullscreen = options.fullscreen, .headless = options.headless},
          options.dataDirectory) {
    Display::Current()->SetIcon(Sprite::Find("ui/window_icon"));
    if (!options.scene.empty()) World::Current().LoadScene(options.scene);
}

void Client::Step(double seconds) {
    _engine.Step(seconds);
}

}  // namespace mg::client
