/*
 * Escapes the server's text so that its markup is shown literally.
 */
#include "ui/windows/refusal.hpp"

#include "engine/text/rich_text.hpp"

namespace mg::ui {

std::string RefusalText(std::string_view serverText) {
    return EscapeRichText(serverText);
}

}  // namespace mg::ui
