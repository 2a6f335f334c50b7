// A short cut through start-up, for tools and tests that show a template without the game around it.
#pragma once

namespace mg::app {

// Makes the local services and the resource manager at once. The platform's services are not initialized.
void StartLocalServices();

}  // namespace mg::app
