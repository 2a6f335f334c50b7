#include <algorithm>
#include <vector>

#include "app/resources/resource_manager.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/assets/figure.hpp"
#include "engine/world_fixture.hpp"
#include "server/catalogue/shipped_data.hpp"

namespace mg::app {
namespace {

using CardArt = WorldTest;

// A skin the server can hand out is worn on the battle board and shown on the card pages: the figure needs a look of its
// own for it (a recolour at least), and the card its own portrait rather than the plain one.
TEST_F(CardArt, EverySkinOfTheCatalogueHasItsOwnLookAndPortrait) {
    ResourceManager::Init(Template("app/ResourceManager"));
    const auto& resources = ResourceManager::Instance();
    const auto& catalogue = server::ShippedCatalogue();

    std::vector<const server::CardEntry*> cards;
    for (const auto& unit : catalogue.Units()) cards.push_back(&unit);
    for (const auto& hero : catalogue.Heroes()) cards.push_back(&hero);
    int skins = 0;
    for (const server::CardEntry* card : cards) {
        SCOPED_TRACE(card->name);
        const Figure figure = Figure::Parse(card->name);
        const Sprite plain = resources.GetUnitAvatar(card->name);
        for (const auto& skin : card->skins) {
            ++skins;
            EXPECT_GT(figure.SkinCount(), skin.number) << "skin " << skin.number;
            const auto parts = figure.Parts();
            EXPECT_TRUE(std::ranges::any_of(parts, [&](const FigurePart& part) {
                return part.SpriteFor(skin.number) != part.SpriteFor(0);
            })) << "skin " << skin.number << " looks like the plain one";
            EXPECT_NE(resources.GetUnitAvatar(card->name, skin.number), plain) << "skin " << skin.number;
        }
    }
    EXPECT_GT(skins, 0);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

// A gold spell is drawn in its class's gold frame, with the gold figure playing around its icon.
TEST_F(CardArt, EveryGoldSpellHasItsFrameAndItsGlow) {
    int gold = 0;
    for (const auto& spell : server::ShippedCatalogue().Spells()) {
        if (!spell.hasGoldSkin) continue;
        ++gold;
        SCOPED_TRACE(spell.name);
        EXPECT_TRUE(Sprite::Find(fmt::format("cards/spell_{}_gold", core::ToLower(fmt::format("{}", spell.heroClass)))));
    }
    EXPECT_GT(gold, 0);
    EXPECT_THAT(Figure::Names(), testing::Contains("GoldSpell"));
}

}  // namespace
}  // namespace mg::app
