// Reads "key = value" lines with comments, continuation lines and backslash escapes.
#pragma once

#include <string_view>

#include "app/localization/localization_data_provider.hpp"

namespace mg::app {

// A malformed line is skipped with a warning. A repeated key is listed each time.
LocalizedTextItems ReadProperties(std::string_view text);

}  // namespace mg::app
