// Where the codec differs from stock proto2, and what it does with bad input.
#include <cctype>

#include <gmock/gmock.h>

#include "protocol/account/advertisement.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/codec/proto_serializer.hpp"
#include "protocol/codec/reader.hpp"
#include "protocol/codec/writer.hpp"
#include "protocol/hex.hpp"
#include "protocol/net/transport.hpp"
#include "protocol/net/update.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/table.hpp"

namespace mg::protocol {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Codec, WhatIsReadIsWrittenBackInItsPlainForm) {
    const struct {
        const char* rule;
        const MessageType& type;
        const char* read;
        const char* written;
    } cases[] = {
        {"the last number wins", table::PlayerInfo::kType, "08 01 08 02", "08 02"},
        {"the last string wins", table::PlayerInfo::kType, "12 01 61 12 01 62", "12 01 62"},
        {"defaults are dropped", battle::GameAction::kType, "08 01 10 00 68 00 D2 01 00", ""},
        {"bytes are joined", transport::NetworkTransportMessage::kType, "12 01 61 12 00 12 01 62", "08 00 12 02 61 62"},
        {"messages are merged", battle::PossibleMoves::kType, "22 04 08 01 18 05 22 04 08 02 18 06",
         "22 06 08 02 18 05 18 06"},
        {"list elements are not", battle::PossibleMoves::kType, "0A 02 08 01 0A 00", "0A 02 08 01 0A 00"},
        {"required fields may be missing", battle::UnitCardState::kType, "0A 00", "0A 00 10 00"},
        {"unknown fields go last", table::GameEvent::kType, "60 81 00 08 01 A0 01 02", "08 01 A0 01 02 60 81 00"},
        {"whatever their wire type", table::PlayerInfo::kType,
         "19 01 02 03 04 05 06 07 08 22 01 61 2B 08 05 33 34 2C 3D 01 02 03 04 08 01",
         "08 01 19 01 02 03 04 05 06 07 08 22 01 61 2B 08 05 33 34 2C 3D 01 02 03 04"},
    };
    for (const auto& [rule, type, read, written] : cases) {
        EXPECT_EQ(ToHex(ProtoHelper::Serialize(ProtoHelper::Deserialize(type, FromHex(read)))), written) << rule;
    }
}

TEST(Codec, BadInputFailsTheWholeReadAndSaysWhy) {
    const struct {
        const MessageType& type;
        Bytes input;
        const char* error;
    } cases[] = {
        {table::GameServiceMessage::kType, FromHex("2A 02 08 15"), "21 is no value of"},
        {advertisement::HomeAdsResponse::kType, FromHex("08 04"), "4 is no value of"},
        {card::UnitCard::kType, FromHex("20 2D"), "UnitAbilityType"},
        {card::SpellCardEffect::kType, FromHex("3A 02 01 0E"), "14 is no value of"},
        {battle::GameAction::kType, FromHex("B8 01 00"), "0 is no value of"},
        {cards::SpellCardEffectInfo::kType, FromHex("08 00"), "0 is no value of"},
        {battle::GameMove::kType, FromHex("10 02"), "neither 0 nor 1"},
        {table::PlayerInfo::kType, FromHex("0A 00"), "wire type 2 does not fit (field 1)"},
        {table::PlayerInfo::kType, FromHex("10 00"), "wire type 0"},
        {table::PlayerInfo::kType, FromHex("1C"), "wire type 4"},
        {battle::Move::kType, FromHex("1D 00 00 00 00"), "wire type 5"},
        {table::PlayerInfo::kType, FromHex("00 00"), "field number"},
        {table::PlayerInfo::kType, FromHex("88 80 80 80 80 01 00"), "field number"},
        {table::PlayerInfo::kType, FromHex("08 80"), "ends inside a number"},
        {table::PlayerInfo::kType, FromHex("08 80 80 80 80 80 80 80 80 80 80 01"), "longer than ten bytes"},
        {table::PlayerInfo::kType, FromHex("12 FF FF FF FF FF FF FF FF FF 01 61"), "ends inside a value"},
        {table::PlaceInfo::kType, FromHex("12 02 12 02 08 01"), "ends inside a value"},
        {table::PlayerInfo::kType, FromHex("1B 08 01"), "ends inside a group"},
        {table::PlayerInfo::kType, Bytes(100'000, '\x1B'), "nested too deeply"},
    };
    for (const auto& bad : cases) {
        EXPECT_THAT([&] { ProtoHelper::Deserialize(bad.type, bad.input); },
                    ThrowsMessage<DecodeError>(AllOf(HasSubstr(bad.error), HasSubstr(std::string(bad.type.name)))));
    }
}

TEST(Codec, AnUndeclaredEnumValueFailsTheWholeWrite) {
    const AnyMessage messages[] = {
        Wrap(table::GameEvent{}),
        battle::GameAction{.actionType = battle::GameActionType{22}},
        card::SpellCardEffect{.effectType = card::SpellEffectType::SE_HEAL,
                              .targetType = card::SpellEffectTargetType::SET_ALL,
                              .targetFilters = {card::SpellEffectTargetFilter{}}},
    };
    for (const AnyMessage& message : messages) EXPECT_THROW(ProtoHelper::Serialize(message), EncodeError);
}

TEST(Codec, NestedLengthsOfEverySizeSurvive) {
    for (const std::size_t size : {123, 124, 125, 126, 1015, 1016, 1017, 16'380, 16'381, 3'000'000}) {
        const auto container = Wrap(table::ComeUpSpectatorResponse{
            .gameState = table::GameStateInfo{.partyState = Bytes(size, 'x'), .partyId = 9}});
        EXPECT_TRUE(ProtoHelper::Deserialize<table::GameServiceMessage>(ProtoHelper::Serialize(container)) == container)
            << size;
    }
}

TEST(ProtoHelper, ReadingIntoAMessageMergesOrChangesNothing) {
    battle::Move move{.placeOrNumber = 1, .targetPlaces = {5}};
    ProtoHelper::Deserialize(FromHex("18 06"), move);
    EXPECT_THROW(ProtoHelper::Deserialize(FromHex("08 02 10 09"), move), DecodeError);
    EXPECT_EQ(move, (battle::Move{.placeOrNumber = 1, .targetPlaces = {5, 6}}));
}

TEST(ProtoHelper, MergeFromAndClearReplaceDeclaredFieldsAndKeepTheOthers) {
    auto to = ProtoHelper::Deserialize<table::PlayerInfo>(FromHex("12 01 61 18 01"));
    ProtoHelper::MergeFrom(to, ProtoHelper::Deserialize<table::PlayerInfo>(FromHex("08 07 18 02")));
    EXPECT_EQ(ToHex(ProtoHelper::Serialize(to)), "08 07 18 01 18 02");
    EXPECT_EQ(ToHex(ProtoHelper::Serialize(ProtoHelper::Clear(to))), "18 01 18 02");
}

TEST(ProtoHelper, ARecordThatCannotBeWrittenCanStillBeCloned) {
    const auto skin = ProtoHelper::Deserialize<cards::CardSkinInfo>(FromHex("08 02 78 01"));
    EXPECT_THROW(ProtoHelper::Serialize(skin), EncodeError);
    EXPECT_EQ(ProtoHelper::Clone(skin), skin);
}

TEST(ProtoSerializer, KeysFollowTheFullNamesWithoutRegardToCase) {
    const auto types = ProtoSerializer::KnownTypes();
    ASSERT_EQ(types.size(), 545u);
    EXPECT_EQ(std::ranges::count(types, true, &TypeInfo::isEnum), 71);
    for (int key = 0; key < std::ssize(types); ++key) EXPECT_EQ(ProtoSerializer::GetKeyImpl(types[key]->cppType), key);
    EXPECT_EQ(ProtoSerializer::GetKeyImpl(typeid(std::string)), -1);

    const std::pair<int, std::string_view> landmarks[] = {{0, "AdventureInfoRequest"},
                                                          {14, "ResultCode"},
                                                          {48, "PickUpBattlePassAwardType"},
                                                          {72, "HeroClass"},
                                                          {110, "SkinRarity"},
                                                          {124, "SpellCard"},
                                                          {149, "ChallengeProductEffect"},
                                                          {199, "QuestType"},
                                                          {239, "SafeType"},
                                                          {274, "TrialStatus"},
                                                          {314, "TournamentStatus"},
                                                          {361, "UserLoginAwardType"},
                                                          {387, "EventType"},
                                                          {446, "NetworkTransportMessage"},
                                                          {464, "ClientInfo"},
                                                          {509, "PushTransport"},
                                                          {544, "UserProfileMessage"}};
    for (const auto& [key, name] : landmarks) EXPECT_EQ(types[key]->name, name);
}

TEST(ProtoSerializer, EachPackageTakesItsRunsOfKeysAndEachEnumItsKey) {
    const auto types = ProtoSerializer::KnownTypes();
    const struct {
        int first, last;
        std::string_view package;
    } runs[] = {{0, 26, "com.brackwell.messages.game.adventure.service"},
                {27, 69, "com.brackwell.messages.game.arena.service"},
                {70, 72, "com.brackwell.messages.game.cards"},
                {73, 123, "com.brackwell.messages.game.cards.service"},
                {124, 132, "com.brackwell.messages.game.cards"},
                {133, 160, "com.brackwell.messages.game.challenge.service"},
                {161, 177, "com.brackwell.messages.game.module.cards"},
                {178, 208, "com.brackwell.messages.game.quest.service"},
                {209, 256, "com.brackwell.messages.game.shop.service"},
                {257, 281, "com.brackwell.messages.game.trial.service"},
                {282, 291, "com.brackwell.messages.news.service"},
                {292, 314, "com.brackwell.messages.tournament.service"},
                {315, 361, "com.quillfern.messages.action.service"},
                {362, 367, "com.quillfern.messages.advertisement.service"},
                {368, 371, "com.quillfern.messages.application.update.service"},
                {372, 379, "com.quillfern.messages.game.parameter"},
                {380, 414, "com.quillfern.messages.game.service"},
                {415, 422, "com.quillfern.messages.image.service"},
                {423, 435, "com.quillfern.messages.money.service"},
                {436, 445, "com.quillfern.messages.network.service"},
                {446, 446, "com.quillfern.messages.network.transport"},
                {447, 463, "com.quillfern.messages.payment.service"},
                {464, 474, "com.quillfern.messages.user.authenticate.service"},
                {475, 544, "com.quillfern.messages.user.profile.service"}};
    for (const auto& [first, last, package] : runs) {
        for (int key = first; key <= last; ++key) {
            const std::string_view name = types[key]->fullName;
            // The type itself follows the package, not a package that continues its name.
            EXPECT_TRUE(name.starts_with(package) && name.size() > package.size() + 1 && name[package.size()] == '.' &&
                        std::isupper(static_cast<unsigned char>(name[package.size() + 1])))
                << key << ' ' << name;
        }
    }

    const std::pair<int, std::string_view> enums[] = {
        {6, "BattleType"}, {7, "CardType"}, {14, "OperationResult.ResultCode"}, {27, "BattlePassAwardType"},
        {40, "GameArenaResult"}, {47, "OperationResult.ResultCode"}, {48, "PickUpBattlePassAwardType"},
        {70, "HeroAbilityType"}, {72, "HeroClass"}, {84, "CardType"}, {101, "OperationResult.ResultCode"},
        {110, "SkinRarity"}, {126, "SpellCardUseCondition"}, {127, "SpellEffectTargetFilter"},
        {128, "SpellEffectTargetType"}, {129, "SpellEffectType"}, {130, "UnitAbilityType"}, {131, "UnitAttackType"},
        {137, "CardType"}, {138, "ChallengeBattleResult"}, {143, "ChallengeCheckpointType"},
        {144, "ChallengeFinishType"}, {149, "ChallengeProductEffect"}, {153, "OperationResult.ResultCode"},
        {162, "GameActionType"}, {171, "TargetType"}, {172, "TutorialCommandType"}, {177, "UnitEffectType"},
        {188, "OperationResult.ResultCode"}, {194, "QuestAwardType"}, {198, "QuestStatus"}, {199, "QuestType"},
        {213, "AmplificationType"}, {214, "BundleContentType"},
        {225, "CollectibleStoreItemInfo.CollectibleStoreItemType"}, {234, "OperationResult.ResultCode"},
        {239, "SafeType"}, {261, "GameTrialResult"}, {267, "OperationResult.ResultCode"}, {274, "TrialStatus"},
        {291, "ResultCode"}, {294, "EventType"}, {296, "OperationResult.ResultCode"}, {305, "TournamentMeberStatus"},
        {312, "TournamentStageStatus"}, {313, "TournamentStageType"}, {314, "TournamentStatus"}, {344, "ResultCode"},
        {360, "UserLoginAwardStatus"}, {361, "UserLoginAwardType"}, {367, "ResultCode"},
        {371, "ApplicationUpdateStatus"}, {374, "ParamCardinality"}, {376, "ParameterGroup"}, {377, "ParamType"},
        {387, "GameEvent.EventType"}, {388, "GameEvent.Timer"}, {397, "OperationResult.ResultCode"},
        {421, "ResultCode"}, {422, "SystemImageType"}, {428, "MoneyType"}, {430, "ResultCode"},
        {440, "KickCauseType"}, {454, "OrderStatus"}, {463, "ResultCode"}, {471, "ResultCode"},
        {475, "AccountLinkPlatform"}, {478, "ApplicationReviewPlatform"}, {498, "GameFeatureType"},
        {507, "ResultCode"}, {509, "SetPushNotificationTokenRequest.PushTransport"}};
    ASSERT_EQ(std::size(enums), 71u);
    for (const auto& [key, name] : enums) {
        EXPECT_TRUE(types[key]->isEnum && types[key]->fullName.ends_with(fmt::format(".{}", name))) << key;
    }
}

TEST(ProtoSerializer, WritesOnlyAValueOfTheKeysType) {
    const auto critical = EnumValue::Of(update::ApplicationUpdateStatus::APPLICATION_UPDATE_CRITICAL);
    const AnyMessage response = update::ApplicationUpdateResponse{};
    Writer out;
    ProtoSerializer::Serialize(371, critical, out);
    ProtoSerializer::Serialize(370, response, out);
    ProtoSerializer::Serialize(545, response, out);
    ProtoSerializer::Serialize(-1, response, out);
    EXPECT_THROW(ProtoSerializer::Serialize(369, response, out), std::invalid_argument);
    EXPECT_THROW(ProtoSerializer::Serialize(371, EnumValue::Of(card::HeroClass::COMMON), out), std::invalid_argument);
    EXPECT_THROW(ProtoSerializer::Serialize(72, EnumValue::Of(card::HeroClass{}), out), EncodeError);
    EXPECT_EQ(ToHex(out.Data()), "08 02 08 00");
}

TEST(ProtoSerializer, ReadsIntoTheGivenMessageOrALoneEnumValue) {
    const Bytes input = FromHex("08 06 08 09");
    const AnyMessage player = table::PlayerInfo{.name = "Wren"};
    Reader in(input);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ProtoSerializer::Deserialize(545, {}, in)));
    EXPECT_THROW(ProtoSerializer::Deserialize(0, player, in), std::invalid_argument);
    EXPECT_THROW(ProtoSerializer::Deserialize(72, player, in), std::invalid_argument);
    in.Next();
    EXPECT_EQ(std::get<EnumValue>(ProtoSerializer::Deserialize(72, {}, in)).Name(), "WITCH");
    in.Next();
    EXPECT_THROW(ProtoSerializer::Deserialize(72, {}, in), DecodeError);

    Reader whole(input);
    ProtoSerializer::Deserialize(player.Type().key, player, whole);
    EXPECT_EQ(*player.As<table::PlayerInfo>(), (table::PlayerInfo{9, "Wren"}));
}

}  // namespace
}  // namespace mg::protocol
