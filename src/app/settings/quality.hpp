// How much of the heavier visual effects is shown.
#pragma once

namespace mg::app {

enum class Quality { Low, Medium, High, Ultra };

}  // namespace mg::app
