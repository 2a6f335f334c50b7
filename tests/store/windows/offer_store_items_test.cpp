#include "engine/widgets/layout.hpp"
#include "store/windows/offers/offer_store_item.hpp"
#include "support/game_test.hpp"

namespace mg::store {
namespace {

class OfferStoreItems : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    OfferStoreItems() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby\nwait 1");
    }
};

// The store counts the first word of each entry towards its own readiness, so it must come within Init, and the
// entry must take no room until it knows better; the store may also have built it hidden.
TEST_P(OfferStoreItems, SayAtOnceInInitThatTheirOfferIsNotThereAndTakeNoRoom) {
    SceneObject& entry = Spawn(fmt::format(R"(<Use template="store/offers/{}" active="false"/>)", GetParam()));
    auto& item = *entry.Find<OfferStoreItem>();
    std::vector<bool> heard;
    Subscription listening = item.OnOfferAvailableChanged().Subscribe([&](bool available) { heard.push_back(available); });

    item.Init();
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(heard.front());
    EXPECT_TRUE(entry.Active());
    EXPECT_FALSE(entry.FindChild("Content")->Active());
    EXPECT_TRUE(entry.Find<LayoutElement>()->ignoreLayout);
    EXPECT_FALSE(item.IsOfferAvailable());
}

INSTANTIATE_TEST_SUITE_P(Entries, OfferStoreItems, testing::Values("beginner_set_entry", "adventure_progress_entry"));

}  // namespace
}  // namespace mg::store
