/*
 * Makes the bootstrapper only while the local services are not ready, so repeated calls do not
 * make them twice; the resource manager receives its template on each call.
 */
#include "app/startup/local_services.hpp"

#include "app/resources/resource_manager.hpp"
#include "app/startup/game_bootstrapper.hpp"

namespace mg::app {

void StartLocalServices() {
    if (!GameBootstrapper::IsInitialized()) Template("app/GameBootstrapper").Instantiate<GameBootstrapper>().Init();
    ResourceManager::Init(Template("app/ResourceManager"));
}

}  // namespace mg::app
