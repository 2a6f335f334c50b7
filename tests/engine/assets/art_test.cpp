/*
 * Looks up sprites and figures by name and checks what a hit, a miss and a damaged list give. The
 * sprite tests define their own small lists in JSON, while the figure test reads the Knight that
 * the game ships, so a change to that figure can fail it.
 */
#include "engine/assets/figure.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/world_fixture.hpp"

namespace mg {
namespace {

using Art = WorldTest;

TEST_F(Art, SpritesAreFoundByNameAndByPrefix) {
    DefineAsset("art/test/gems.json", R"({"pages": [{"file": "a.png", "size": [64, 32]}], "sprites": {
        "blue_big": {"page": 0, "rect": [2, 4, 20, 10], "size": [10, 5], "pivot": [0, 1], "border": [1, 2, 3, 4]},
        "blue": {"page": 0, "rect": [0, 0, 1, 1], "size": [1, 1], "pivot": [0, 0], "border": [0, 0, 0, 0]},
        "red": {"page": 0, "rect": [0, 0, 1, 1], "size": [1, 1], "pivot": [0, 0], "border": [0, 0, 0, 0]}}})");

    const Sprite big = Sprite::Parse("test/gems/blue_big");
    EXPECT_EQ(big.ShortName(), "blue_big");
    EXPECT_EQ(big.Size(), Vec2(10, 5));
    EXPECT_EQ(big.Rect().width, 20);
    EXPECT_EQ(big.Border().bottom, 4);
    EXPECT_EQ(big.GetAtlas(), Sprite::Find("test/gems/red").GetAtlas());
    // A prefix also matches the sprite of exactly that name, and the result is ordered by name,
    // not as listed in the file.
    EXPECT_THAT(Sprite::WithPrefix("test/gems/blue"), testing::ElementsAre(Sprite::Find("test/gems/blue"), big));

    EXPECT_FALSE(Sprite::Parse(""));
    for (const char* name : {"test/gems/green", "test/gems", "red", "../art/test/gems/red", "/"}) {
        EXPECT_FALSE(Sprite::Find(name)) << name;
        EXPECT_THROW(Sprite::Parse(name), std::invalid_argument) << name;
    }
}

TEST_F(Art, ADamagedListIsReportedOnceAndHasNoSprites) {
    // The sprite points at page 3 of an empty page list. Two lookups must give one error, so the
    // failed load is remembered.
    DefineAsset("art/test/torn.json", R"({"pages": [], "sprites": {"a": {"page": 3}}})");
    EXPECT_FALSE(Sprite::Find("test/torn/a"));
    EXPECT_FALSE(Sprite::Find("test/torn/b"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("torn.json")));
}

TEST_F(Art, TheKnightStandsOnItsFeetInTwoSkins) {
    EXPECT_THAT(Figure::Names(), testing::Contains("Knight"));
    const Figure knight = Figure::Parse("Knight");
    const FigurePart& head = knight.Parts()[knight.IndexOf("head").value()];

    EXPECT_EQ(knight.Parts()[head.parent].pivot + head.offset, head.pivot);
    EXPECT_NEAR(knight.BoundsMin().y, 0, 20);
    EXPECT_GT(knight.BoundsMax().y, head.pivot.y);
    EXPECT_NE(head.SpriteFor(1), head.SpriteFor(0));
    // A skin index past the last one falls back to skin 0.
    EXPECT_EQ(head.SpriteFor(knight.SkinCount()), head.SpriteFor(0));
    EXPECT_FALSE(knight.Parts()[knight.IndexOf("HitPoint").value()].SpriteFor(0));
    EXPECT_THROW(Figure::Parse("Nobody"), std::invalid_argument);
}

}  // namespace
}  // namespace mg
