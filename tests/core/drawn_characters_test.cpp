// The server judges names by a table that the build reads from the fonts; the client draws them with those fonts.
#include <gmock/gmock.h>

#include "engine/text/typeface.hpp"
#include "protocol/account/names.hpp"

namespace mg {
namespace {

TEST(DrawnCharacters, TheNamesTableIsWhatEveryFontOfTheTextEngineDraws) {
    const Font fonts[] = {Font::Title, Font::Body, Font::Bold, Font::Number};
    int drawn = 0;
    for (char32_t code = 0; code < 0x30000; ++code) {
        const bool everywhere = std::ranges::all_of(fonts, [code](Font font) { return Typeface::Of(font).Has(code); });
        ASSERT_EQ(protocol::IsDrawn(code), everywhere) << std::hex << std::uint32_t(code);
        drawn += everywhere;
    }
    EXPECT_GT(drawn, 500);  // Latin and Cyrillic at the least
    for (const char32_t code : {U'ë', U'Ñ', U'Ж', U'\u0301'}) EXPECT_TRUE(protocol::IsDrawn(code));
    for (const char32_t code : {U'骨', U'\u3164', U'\u2800'}) EXPECT_FALSE(protocol::IsDrawn(code));
}

}  // namespace
}  // namespace mg
