/*
 * Feeds typed names to JudgeName and checks both things it returns: the fault, and the name with
 * its outer spaces taken off. The two numbers in each call are the shortest and longest length
 * allowed, both ends included.
 */
#include "protocol/account/names.hpp"

#include <gmock/gmock.h>

namespace mg::protocol {
namespace {

TEST(Names, ANameIsKeptOnlyWhereItShowsAndOtherwiseSaysWhy) {
    // At 2 to 24, 24 letters pass and 25 are TooLong. Four spaces are TooShort and not Blank,
    // because trimming leaves nothing. One filler behind visible letters gives NotShown, while
    // fillers alone give Blank.
    const struct {
        std::string typed;
        NameFault fault;
    } cases[] = {
        {"Zoë Ñandú", NameFault::None},
        {"Ёжик-42 «Ōda»", NameFault::None},
        {"ab", NameFault::None},
        {std::string(24, 'x'), NameFault::None},
        {"x", NameFault::TooShort},
        {"    ", NameFault::TooShort},
        {std::string(25, 'x'), NameFault::TooLong},
        {"\u0301\u0301", NameFault::Blank},             // accents with nothing under them
        {"\u3164\u3164", NameFault::Blank},             // Hangul fillers, which the fonts do not draw either
        {"\u115F\u1160\uFFA0", NameFault::Blank},
        {"\u2800\u2800", NameFault::Blank},              // the blank braille pattern
        {"\u00A0\u3000\u2003", NameFault::Blank},
        {"\u0483\u20DD\uFE0F", NameFault::Blank},
        {"骨门守卫", NameFault::NotShown},
        {"Zoë\u3164", NameFault::NotShown},
        {"Mod\u202Eevil", NameFault::NotShown},
        {"a\u180Eb", NameFault::NotShown},
        {"two\nlines", NameFault::NotShown},
        {"cut\xd0", NameFault::NotShown},
        {"over\xc1\xbflong", NameFault::NotShown},
        {"\U0001F600\U0001F600", NameFault::NotShown},
    };
    for (const auto& [typed, fault] : cases) EXPECT_EQ(JudgeName(typed, 2, 24).fault, fault) << typed;
}

TEST(Names, TheSpacesAroundANameGoAndAnEmptyOnePassesWhereNoneIsAsked) {
    EXPECT_EQ(JudgeName("  Мод ", 2, 24).name, "Мод");
    EXPECT_EQ(JudgeName("  ", 0, 40).fault, NameFault::None);
    // A minimum of 0 excuses an empty name, not a lone accent: something was typed and none of it
    // shows.
    EXPECT_EQ(JudgeName("\u0301", 0, 40).fault, NameFault::Blank);
}

}  // namespace
}  // namespace mg::protocol
