// Gives the battle its side of the tutorials.
#pragma once

namespace mg::client {

void BindTutorialSeams();

}  // namespace mg::client
