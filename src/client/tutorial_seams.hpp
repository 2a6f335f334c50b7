// Gives the battle its side of the tutorials, and answers the shell's questions about them from the scene's tutorial
// controller.
#pragma once

namespace mg::client {

void BindTutorialSeams();

}  // namespace mg::client
