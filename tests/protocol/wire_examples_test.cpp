// The bytes that the server expects, for messages of every area.
#include <gtest/gtest.h>

#include "protocol/account/action.hpp"
#include "protocol/account/advertisement.hpp"
#include "protocol/account/news.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/hex.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/transport.hpp"
#include "protocol/net/update.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/table.hpp"

namespace mg::protocol {
namespace {

// The rows in Examples fill these fields by position, so their order here must stay. AnyMessage
// lets messages of different types share one list.
struct Example {
    AnyMessage message;
    std::string bytes;
    // This form is only read, never expected from our writer. It mostly shows repeated numbers
    // packed into one field: the table ids 5 and 7 are written as 10 05 10 07, but 12 02 05 07
    // must read the same. The spell effect's second form also leaves out two fields that are zero,
    // which must read back as zero.
    std::optional<std::string> packed;  // another form that reads the same
};

// Builds the outermost message as it travels: the message goes into the container of its service,
// the container is serialized, and the bytes are put beside the service's id. For Disconnect the
// container gives 0A 00, so the frame is 08 01 for the service and 12 02 0A 00 for the two bytes
// of content. T must name its Container, and the container a kServiceId.
template <class T>
transport::NetworkTransportMessage Frame(T message) {
    return {T::Container::kServiceId, ProtoHelper::Serialize(Wrap(std::move(message)))};
}

// To read a row, split each tag into field number times 8 plus wire type. 08 is field 1 as a
// varint; 12 is field 2 with a length in front. Numbers from 128 take more bytes, lowest seven
// bits first, with the top bit set on each byte but the last: 900 is 7 * 128 + 4, hence 84 07.
// Tags grow in the same way: 8A 01 is 10 + 128 = 138, which is field 17 with a length.
std::vector<Example> Examples() {
    // A negative number is widened to 64 bits before it is written. Seven bits a byte make nine
    // full bytes and one last bit, so -1 takes ten bytes whatever the field. The leading space
    // lets it be joined straight to a tag.
    const std::string minusOne = " FF FF FF FF FF FF FF FF FF 01";
    // Written alone this is 08 01. Inside a response it is field 1 with its length in front, which
    // is why so many of the rows below begin with 0A 02 08 01.
    const action::OperationResult ok{action::ResultCode::OK};
    // The award's type is left unset and adds no bytes: 08 01 is the number and 28 64 the value
    // 100. Within the list of awards the same four bytes follow 12 04.
    const action::UserLoginAwardInfo goldDay{.number = 1, .awardValue = 100};
    using enum card::SpellEffectTargetFilter;
    // Whether a default is written depends on the field, so zeros need care. AuthorizationRequest
    // with 0 writes nothing, but an empty SendTableChatMessageRequest writes 08 00, and an
    // optional field set to an empty value is written as a length of 0. List elements stay even
    // when empty: the units "a", "b" and "" end in 0A 00. Fields go out by number and not by
    // declaration: HeroCard declares abilityValue2 before abilityCost, yet 28 03, the cost in
    // field 5, precedes 30 07. When a message gains a field, add a row with its default and one
    // with a value.
    return {
        {Frame(connection::AvailableServicesRequest{}), "08 01 12 02 3A 00"},
        {Frame(connection::Disconnect{}), "08 01 12 02 0A 00"},
        {transport::NetworkTransportMessage{7, ""}, "08 07 12 00"},
        {transport::NetworkTransportMessage{7}, "08 07"},
        {connection::Kick{.causeType = connection::KickCauseType::USER_BAN}, ""},
        {update::ApplicationUpdateRequest{.appName = "a", .appVersion = "b"}, "0A 01 61 12 01 62"},
        {update::ApplicationUpdateResponse{}, "08 00"},
        {Wrap(auth::GuestAuthenticateUserRequest{.uid = "u"}), "8A 01 03 0A 01 75"},
        {auth::SessionAuthenticateUserRequest{.sessionData = ""}, "0A 00"},

        {table::AuthorizationRequest{100}, "08 64"},
        {table::AuthorizationRequest{0}, ""},
        {table::SitDownSpectatorRequest{.placeNumber = -1}, "10" + minusOne},
        {table::SendTableChatMessageRequest{}, "08 00"},
        {table::PlayerTablesResponse{.tableIds = {5, 7}}, "10 05 10 07", "12 02 05 07"},
        {table::GameEvent{
             .eventType = table::EventType::TIMER_STARTED, .tableId = 7, .placeNumber = 2, .timeValue = 900},
         "08 0C 10 07 20 02 28 84 07"},
        {table::GameEvent{.eventType = table::EventType::TIMER_STARTED, .timerType = table::Timer::PARTY},
         "08 0C 68 02"},
        {table::GameMoveError{table::OperationResult{table::ResultCode::GAME_MOVE_INVALID}, 7}, "0A 02 08 0C 10 07"},
        {Wrap(table::GameMove{.tableId = 7, .partyId = 9, .isAnimationFinished = true}), "32 06 08 07 18 09 20 01"},
        {Wrap(table::DeAuthorizationRequest{}), "1A 00"},
        {parameter::Parameter{.value = parameter::TypeValue{}, .type = parameter::ParamType::BOOLEAN}, "12 00 18 04"},

        {battle::GameMove{.gameActions = {{.actionType = battle::GameActionType::END_TURN}}}, "0A 02 08 0D"},
        {battle::GameMove{.gameActions = {{.selectedUnitPlace = 3, .targetUnitPlaces = {7}}}}, "0A 04 10 03 18 07"},
        {battle::GameAction{.spellEffect = card::SpellEffectType::SE_HEAL}, "B8 01 01"},
        {battle::Move{.placeOrNumber = 4}, "08 04"},
        {battle::Move{.targetType = battle::TargetType::UNITS, .targetPlaces = {6, 7}}, "10 02 18 06 18 07"},
        {battle::GameConsts{}, "08 00 10 00 18 00 20 00 30 00 38 00"},
        {battle::TutorialScriptCommand{battle::TutorialCommandType::TC_END_TURN}, "08 05"},
        {battle::UnitCardState{}, "10 00"},
        {battle::UnitEffect{.id = 5, .effectType = battle::UnitEffectType::UE_RAGE}, "08 02 38 05"},
        {card::HeroCard{.heroClass = card::HeroClass::WITCH, .abilityValue2 = 7, .abilityCost = 3},
         "10 06 28 03 30 07"},
        {card::UnitCard{.name = ""}, "0A 00"},
        {card::SpellCard{.name = ""}, ""},
        {card::SpellCardEffect{.effectType = card::SpellEffectType::SE_DAMAGE,
                               .targetType = card::SpellEffectTargetType::SET_ALL,
                               .targetFilters = {SET_ENEMY, SET_INJURED}},
         "08 1E 10 00 20 00 28 05 38 05 38 02", "08 1E 28 05 3A 02 05 02"},

        {profile::OperationResult{profile::ResultCode::APPLICATION_REVIEW_ALREADY_ADDED}, "08 14"},
        {Wrap(profile::UserCardsBackCollectionRequest{}), "FA 01 00"},
        {profile::ProfileRequest{}, "08 00"},
        {profile::UserProfile{.isOnline = true}, "30 01"},
        {profile::FeatureAccessLevelsResponse{.featureLevels = {{profile::GameFeatureType::CARD_TRAINING, 0}}},
         "0A 00"},
        {profile::GameFeatureEntry{profile::GameFeatureType::ARENA, 5}, "08 02 10 05"},
        {profile::UserEnergy{}, "08 00 10 00 18 00 20 00"},
        {profile::UserExperience{.level = 1}, "08 01"},
        {profile::AddApplicationReviewRequest{profile::ApplicationReviewPlatform::ANDROID, 5}, "08 01 10 05"},
        {profile::UserBonusesListResponse{profile::OperationResult{profile::ResultCode::OK},
                                          {profile::UserBonusInfo{}}},
         "0A 02 08 01 12 00"},
        {profile::SetUserCardsBackRequest{3}, "08 03"},
        {profile::SetUserCardsBackRequest{0}, ""},
        {profile::UserAvatarInfo{}, "08 00"},
        {profile::ResetPlatformAccountLinkRequest{profile::AccountLinkPlatform::GOOGLE_PLAY}, "08 02"},

        {ok, "08 01"},
        {action::OperationResult{action::ResultCode::EVERYDAY_BONUS_NOT_READY, "x"}, "08 08 12 01 78"},
        {Wrap(action::UserLoginAwardsRequest{}), "0A 00"},
        {Wrap(action::ReturnNoviceUserActionInfoRequest{}), "BA 01 00"},
        {Wrap(action::ReturnNoviceUserActionAwardReadyNotification{}), "DA 01 00"},
        {action::UserLoginAwardInfo{3, action::UserLoginAwardType::SILVER, true, "", 500,
                                    action::UserLoginAwardStatus::AVAILABLE},
         "08 03 10 02 18 01 28 F4 03 30 02"},
        {goldDay, "08 01 28 64"},
        {action::UserLoginAwardsResponse{ok, {goldDay}, 600, 2}, "0A 02 08 01 12 04 08 01 28 64 18 D8 04 20 02"},
        {action::UserLoginAwardPickupResponse{ok, action::UserLoginAwardResult{.gold = 100, .gem = 20}},
         "0A 02 08 01 12 04 10 64 78 14"},
        {action::UserLoginAwardResult{.cardNames = {"a", "b"}}, "22 01 61 22 01 62"},
        {action::EverydayBonusInfoResponse{ok, action::EverydayBonusInfo{50}}, "0A 02 08 01 12 02 08 32"},
        {action::EverydayBonusInfoResponse{action::OperationResult{action::ResultCode::EVERYDAY_BONUS_NOT_READY}},
         "0A 02 08 08"},
        {action::ReturnNoviceUserActionInfoResponse{ok, true}, "0A 02 08 01 10 01"},
        {action::ReturnNoviceUserActionInfoResponse{ok, false}, "0A 02 08 01"},
        {action::ReturnNoviceUserAwardTakeResponse{ok, "a", 1, 0}, "0A 02 08 01 12 01 61 18 01"},
        {Wrap(action::BeginnerSetOfferInfoRequest{}), "72 00"},
        {Wrap(action::BeginnerSetOfferTakeRequest{}), "82 01 00"},
        {Wrap(action::DoubleBattleAwardsPresentRequest{}), "9A 01 00"},
        {Wrap(action::DoubleBattleAwardsTakeRequest{}), "AA 01 00"},
        {action::BeginnerSetOfferInfoResponse{.isOfferFree = true}, "48 01"},
        {action::BeginnerSetOfferInfoResponse{.goldAward = -1}, "28" + minusOne},
        {action::AdvProgressOfferInfo{.cardBackNumbers = {3, 7}}, "28 03 28 07", "2A 02 03 07"},
        {action::AdvProgressOfferResult{.cardBackNumbers = {3, 7}}, "18 03 18 07", "1A 02 03 07"},
        {action::AdvProgressOfferInfo{.units = {"a", "b", ""}}, "0A 01 61 0A 01 62 0A 00"},
        {action::AdsViewingAwardInfoResponse{.viewTimout = 1000}, "20 E8 07"},
        {action::ReturnUserBonusInfoResponse{ok, "a", 24}, "0A 02 08 01 12 01 61 18 18"},
        {action::AdsViewingAwardInfoRequest{"gold"}, "0A 04 67 6F 6C 64"},
        {Wrap(action::AdsViewingAwardInfoRequest{"gold"}), "92 02 06 0A 04 67 6F 6C 64"},
        {Wrap(action::AdvProgressOfferTakeRequest{"ab"}), "F2 01 04 0A 02 61 62"},
        {Wrap(action::AdvProgressOfferTakeRequest{""}), "F2 01 00"},
        {advertisement::HomeAdsResponse{advertisement::ResultCode::ADS_LIST_EMPTY}, "08 02"},
        {advertisement::HomeAdsRequest{"en", ""}, "0A 02 65 6E"},
        {Wrap(advertisement::HomeAdsRequest{"en", ""}), "0A 04 0A 02 65 6E"},
        {Wrap(news::NewsHidedNotify{5}), "32 02 08 05"},
        {Wrap(news::NewsListRequest{0, 20}), "0A 02 10 14"},
        {news::OperationResult{news::ResultCode::OK}, "08 01"},

        {cards::SwapUnitCardsDeckRequest{2, 0, 5}, "08 02 18 05"},
        {cards::UserCardsDeck{3, true}, "08 03 10 01"},
        {cards::FavoriteCardDeckRequest{300}, "08 AC 02"},
        {cards::LevelTableCardRequest{cards::CardType::HERO}, ""},
        {cards::LevelTableCardRequest{cards::CardType::UNIT}, "08 02"},
        {cards::SpellLevelTableRecord{1, {3, 4}}, "08 01 10 03 10 04", "08 01 12 02 03 04"},
        {cards::CardSkinInfo{.skinNumber = 2, .rarity = cards::SkinRarity::EPIC, .isUnblocked = true},
         "08 02 10 03 20 01"},
        {cards::SpellCardEffectInfo{}, ""},
        {cards::SpellCardEffectInfo{card::SpellEffectType::SE_HEAL}, "08 01"},

        {Wrap(arena::JoinGameArenaRequest{}), "2A 00"},
        {Wrap(arena::CancelJoinGameArenaRequest{}), "92 01 00"},
        {Wrap(arena::UserRankRequest{}), "0A 00"},
        {arena::GameArenaResultNotify{.result = arena::GameArenaResult::WIN, .isGiveUp = true}, "08 01 48 01"},
        {Wrap(arena::CurrentSeasonRankTopRequest{1, 100}), "42 04 08 01 10 64"},
        {Wrap(arena::PreviousSeasonRankTopRequest{100}), "52 02 08 64"},
        {Wrap(arena::UserBattlePassAwardPickupRequest{3}), "C2 01 02 08 03"},
        {Wrap(arena::UserBattlePassAwardPickupRequest{3, arena::PickUpBattlePassAwardType::PAID_AWARD}),
         "C2 01 04 08 03 10 02"},
        {Wrap(arena::UserBattlePassAwardPickupRequest{0}), "C2 01 02 08 00"},
        {Wrap(arena::GameArenaInfoRequest{}), "92 02 00"},
        {Wrap(arena::UserAwardPickupRequest{}), "82 01 00"},
        {Wrap(arena::UserPrevSeasonAwardsPickupRequest{}), "82 02 00"},
        {Wrap(arena::ConfirmShowNewSeasonRequest{}), "A2 02 00"},
        {arena::UserSeasonTopAwardInfo{.seasonTopSilverAward = 2500, .seasonTopPlace = 5}, "40 C4 13 48 05"},
    };
}

// Writing is checked against one exact form, reading against each form that the row gives. A codec
// that made the same mistake both ways would pass a round trip, but not the comparison with these
// bytes.
TEST(WireExamples, AreWrittenAndReadExactly) {
    for (const auto& [message, bytes, packed] : Examples()) {
        const MessageType& type = message.Type();
        // Adds the type's name to each failure in this round, since the rows have no names of
        // their own.
        SCOPED_TRACE(type.fullName);
        // The comparison is between texts, so a row needs capital digits and single spaces between
        // the bytes. A message that writes nothing gives an empty text.
        EXPECT_EQ(ToHex(ProtoHelper::Serialize(message)), bytes);
        // A row without a second form reads its first one twice, which spares a branch.
        for (const std::string& form : {bytes, packed.value_or(bytes)}) {
            // The comparison works on untyped data, so both sides must be of the type passed in;
            // here it comes from the message itself. Fields absent from the bytes have to come
            // back with the defaults of the example, or the two differ.
            EXPECT_TRUE(type.equal(ProtoHelper::Deserialize(type, FromHex(form)).Data(), message.Data())) << form;
        }
    }
}

}  // namespace
}  // namespace mg::protocol
