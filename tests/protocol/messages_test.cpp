// Messages as game code sees them.
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "protocol/codec/proto_serializer.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/table.hpp"

namespace mg::protocol {
namespace {

using testing::ElementsAre;

static_assert(std::ranges::random_access_range<List<table::PlaceInfo>>);
static_assert(std::is_nothrow_move_constructible_v<table::GameEvent>);
static_assert(!Carries<table::GameServiceMessage, battle::GameMove>);

TEST(Messages, ACopyIsDeepButASharedRecordIsOne) {
    table::TableInfo original{.places = {{.playerInfo = table::PlayerInfo{.name = "Wren"}}}};
    const table::TableInfo copy = original;
    EXPECT_EQ(copy, original);

    const table::PlayerStateInfo sharer{.playerInfo = original.places[0].playerInfo.Share()};
    const std::shared_ptr<table::PlaceInfo> place = original.places.Share(0);
    original.places[0].playerInfo->name = "Rook";
    EXPECT_NE(copy, original);

    original = {};
    EXPECT_EQ(copy.places[0].playerInfo->name, "Wren");
    EXPECT_EQ(sharer.playerInfo->name, "Rook");
    EXPECT_EQ(place->playerInfo->name, "Rook");
}

TEST(Messages, RecordsAreMadeAgainFromFreedOnesOnWhicheverThreadTheyEnd) {
    const void* freed = table::PlaceInfo{.playerInfo = table::PlayerInfo{.name = "Wren"}}.playerInfo.get();
    table::PlaceInfo place{.playerInfo = table::PlayerInfo{}};
    EXPECT_EQ(place.playerInfo.get(), freed);

    // One thread's records end on another, and a thread that ends gives back what it kept.
    std::thread([place = std::move(place)]() mutable {
        place = {};
        const table::TableInfo table{.places = {{.playerInfo = table::PlayerInfo{}}, {}}};
    }).join();
}

TEST(Messages, AnAbsentRecordThrowsWhenUsed) {
    table::PlaceInfo place;
    EXPECT_THROW(place.playerInfo->id = 1, std::logic_error);
    EXPECT_EQ(place.playerInfo.OrDefault().id, 0);
    EXPECT_EQ(place.playerInfo, nullptr);
    place.playerInfo.Ensure().id = 1;
    EXPECT_EQ(place.playerInfo.Ensure().id, 1);
}

TEST(Messages, EditingAListLeavesSharedElementsAlone) {
    List<table::PlayerInfo> players = std::vector<table::PlayerInfo>{{3}, {1}, {4}, {2}};
    const auto kept = std::ranges::find(players, 3, &table::PlayerInfo::id).Share();
    players.Sort(std::less(), &table::PlayerInfo::id);
    players.EraseIf([](const table::PlayerInfo& player) { return player.id == 2; });
    players.insert(players.erase(players.begin()), {.id = 7});
    players.push_back(kept);
    kept->name = "Wren";
    EXPECT_EQ(players, (List<table::PlayerInfo>{{7}, {3, "Wren"}, {4}, {3, "Wren"}}));
}

TEST(Messages, AnAbsentRequiredStringReadsAsEmptyButDiffersFromIt) {
    card::UnitCard card;
    EXPECT_EQ(card.name, "");
    EXPECT_NE(card, card::UnitCard{.name = ""});
    card.name += "Knight";
    EXPECT_TRUE(card.name.Present());
    EXPECT_EQ(fmt::format("{}", card.name), "Knight");
}

TEST(Messages, EnumsHaveNamesBothWays) {
    EXPECT_EQ(fmt::format("{} {}", card::HeroClass::WITCH, table::EventType::TIMER_STOPED), "WITCH TIMER_STOPED");
    EXPECT_EQ(NameOf(card::HeroClass{}), "0");
    EXPECT_EQ(ParseEnum<card::HeroClass>("WITCH"), card::HeroClass::WITCH);
    EXPECT_EQ(ParseEnum<card::HeroClass>("witch"), std::nullopt);
    EXPECT_THAT(MembersOf<table::Timer>(), ElementsAre(table::Timer::MOVE, table::Timer::PARTY));
}

TEST(Messages, AContainerIsReachedByType) {
    auto container = Wrap(table::GameMoveError{.tableId = 7});
    Get<table::AuthorizationResponse>(container).Ensure();
    EXPECT_FALSE(Get<table::GameEvent>(std::as_const(container)));

    const std::vector<AnyMessage> present = PresentFields(container);
    ASSERT_EQ(present.size(), 2u);
    EXPECT_EQ(&present[0].Type(), &table::AuthorizationResponse::kType);
    EXPECT_EQ(present[0].As<table::GameMoveError>(), nullptr);
    EXPECT_EQ(present[1].Share<table::GameMoveError>().get(), container.gameMoveError.get());
}

TEST(Messages, OnlyAPresentResultCanBeOk) {
    EXPECT_FALSE(IsOk(table::AuthorizationResponse{}));
    EXPECT_FALSE(IsOk(table::AuthorizationResponse{table::OperationResult{}}));
    EXPECT_TRUE(IsOk(table::AuthorizationResponse{table::OperationResult{table::ResultCode::OK}}));
}

TEST(Messages, FieldsAreWalkedAsDeclaredAndKnowWhetherTheyAreSet) {
    const card::HeroCard hero{.abilityValue2 = 7, .abilityCost = 3};
    std::vector<std::string_view> set;
    for (const Field& field : MessageView(hero).Fields()) {
        if (field.isSet) set.push_back(field.info.name);
    }
    EXPECT_THAT(set, ElementsAre("heroClass", "abilityValue2", "abilityCost"));
}

TEST(Messages, EveryCredentialIsMarkedSecret) {
    const std::set<std::string_view> secrets{"userPassword",  "userAuthToken",       "sessionKey",
                                             "sessionData",   "accountRestoreToken", "restoreToken",
                                             "platformToken", "linkToken",           "pushNotificationToken",
                                             "uid",           "deviceId"};
    for (const TypeInfo* type : ProtoSerializer::KnownTypes()) {
        if (type->isEnum) continue;
        for (const FieldInfo& field : static_cast<const MessageType*>(type)->fields) {
            const bool isReceipt = type->name == "PaymentDataParameters" && field.name == "value";
            EXPECT_EQ(field.secret, isReceipt || secrets.contains(field.name)) << type->name << '.' << field.name;
        }
    }
}

}  // namespace
}  // namespace mg::protocol
