// The least that a scripted table needs, for programs that have no test fixture.
#pragma once

#include "app/startup/local_services.hpp"
#include "engine/device/log.hpp"
#include "engine/engine.hpp"
#include "engine/temporary_folder.hpp"

namespace mg::battle {

class HeadlessGame {
public:
    HeadlessGame() {
        SetLogEcho(false);
        app::StartLocalServices();
    }

private:
    test::TemporaryFolder _data;
    Engine _engine{{.headless = true}, _data.Path()};
};

}  // namespace mg::battle
