#pragma once

namespace mg::inline engine {

// Whether a picture covers what is below it or adds its light to it.
enum class Blend { Normal, Additive };

}  // namespace mg::inline engine
