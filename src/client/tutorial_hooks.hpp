// The shell's questions about the tutorials, answered by the scene's tutorial controller.
#pragma once

namespace mg::client {

void BindTutorialHooks();

}  // namespace mg::client
