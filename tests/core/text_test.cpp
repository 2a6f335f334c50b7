/*
 * Checks text helpers, loggers and message dumps by comparing their output with exact expected
 * strings. The logging test collects what reaches a listener, so it covers both filtering and line
 * format. The dump tests build protocol messages, some wrapped in an outer service message, and
 * pin layout, defaults, lists, enum names and masking. The last test feeds a small list of linked
 * actions to the graph and one-line printers. The expected strings include spaces and line ends,
 * so any change of layout shows up here.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/logging/game_extensions.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/logger.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "protocol/modes/challenge.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/transport.hpp"
#include "protocol/table/battle.hpp"

namespace mg::core {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Lengths count characters, not bytes: each Cyrillic letter takes two bytes in UTF-8, so cutting
// by bytes would give wrong lengths or split a letter.
TEST(Strings, AreFormattedByCharactersNotBytes) {
    // The smallest 64-bit integer is here because its absolute value does not fit the type, so
    // grouping cannot simply negate it. Truncating ten letters to 5 keeps two from each end around
    // the mark; a limit of 2 leaves no room for the mark, and text that already fits stays
    // unchanged. Splitting five letters by 2 leaves a last piece of one. Without a separator,
    // SubstringAfterLast returns the whole text. A surrogate pair becomes one character, while
    // malformed unicode escapes stay as written.
    const std::pair<std::string, std::string> cases[] = {
        {ToStringGrouped(999), "999"},
        {ToStringGrouped(1234567), "1 234 567"},
        {ToStringGrouped(-123456), "-123 456"},
        {ToStringGrouped(std::numeric_limits<std::int64_t>::min()), "-9 223 372 036 854 775 808"},
        {TruncateMiddle("абвгдежзик", 5, '~'), "аб~ик"},
        {TruncateMiddle("abcdefghij", 2, '~'), "aj"},
        {TruncateMiddle("abcdefghij", 1, '~'), "a"},
        {TruncateMiddle("абв", 3, '~'), "абв"},
        {ToStringAll(Split("ёжики", 2)), "[ёж, ик, и]"},
        {ToStringAll(std::map<std::string, bool>{{"a", true}}, "; ", true), "{1} [a: True]"},
        {SubstringAfterLast("a.b.c", '.') + SubstringAfterLast("xy", '.'), "cxy"},
        {UnEscape(R"(\"a\"\t\u0410 \uD83D\uDE00 \uZZZZ \u12)"), "\"a\"\tА 😀 \\uZZZZ \\u12"},
        {UnEscape(R"(\\n)"), "\\\n"},
        {ToUpper("éя") + ToStringLower(LogLevel::Warn), "ÉЯwarn"},
    };
    // A failed row does not stop the loop, so one run reports every mismatch in the table.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Case folding has to cover Cyrillic and accented Latin letters as well as ASCII.
    EXPECT_TRUE(EqualsIgnoreCase("Ёлка É", "ёЛКА é"));
    // A shared prefix is not equality: the longer text must differ from the shorter one.
    EXPECT_FALSE(EqualsIgnoreCase("RailGun", "Rail"));
}

TEST(Logging, DropsWhatTheLevelOrComponentExcludes) {
    // Declared before the listener, which captures it by reference, so it is destroyed after the
    // listener.
    std::vector<std::string> lines;
    const LogListener listener([&](LogChannel channel, std::string_view line) {
        lines.push_back(fmt::format("{} {}", EnumName(channel), line));
    });

    // With the level at Warn, the error and the warning pass and the info line is dropped.
    const LogService log("SHOP", LogLevel::Warn);
    log.LogError("lost {}", 3);
    log.LogWarning("low");
    log.LogInfo("dropped");
    // The false switches this service off altogether: even an error is dropped, although Debug is
    // the more permissive level.
    LogService("OFF", LogLevel::Debug, false).LogError("dropped");
    // The static logger filters by component: Payment is dropped even as an error, while Service
    // gets through.
    Logger::LogError(Logger::LogComponents::Payment, {"dropped"});
    Logger::LogWarning(Logger::LogComponents::Service, {"a", "b"});

    // Matches the whole list in order, so a line that should have been dropped fails the test too.
    // The static logger puts a space after each part, hence the one at the end of the last line,
    // and adds no name in brackets.
    EXPECT_THAT(lines, ElementsAre("Error [SHOP] lost 3", "Warning [SHOP] low", "Warning a b "));
}

TEST(MessageDump, ShowsBytesListsAndNestedMessages) {
    // Bytes are shown as unsigned numbers, so the second one reads 242 and not -14. The number in
    // brackets after a field name is its length.
    EXPECT_EQ(ProtoToString(protocol::transport::NetworkTransportMessage{.serviceId = 3, .messageData = "\x0a\xf2"}),
              R"(NetworkTransportMessage:
com.quillfern.messages.network.transport.NetworkTransportMessage {
    int serviceId: 3
    Byte[] messageData[2]: [10, 242]
}
)");
    // The dump shows the wrapper with just the member that Wrap filled in. The list keeps the
    // order 1, 3, 2 in which it was given; it is not sorted.
    EXPECT_EQ(ProtoToString(protocol::Wrap(protocol::connection::AvailableServicesResponse{.serviceId = {1, 3, 2}})),
              R"(NetworkServiceMessage:
com.quillfern.messages.network.service.NetworkServiceMessage {
    com.quillfern.messages.network.service.AvailableServicesResponse availableServicesResponse {
        List`1<int> serviceId[3]: [1, 3, 2]
    }
}
)");
    // A list of messages can be dumped without an enclosing message; the second argument then
    // supplies the name in the heading.
    EXPECT_THAT(ProtoToString(std::vector<protocol::challenge::CoinPrice>(2), "prices"),
                HasSubstr("CoinPrice> prices[2]:\n[\n    com.brackwell"));
    // A null reference gives the bare word, without the heading or braces of a message.
    EXPECT_EQ(ProtoToString(protocol::Ref<protocol::auth::ClientInfo>()), "null");
}

// Every field in declaration order: defaults included, absent messages left out, a number that names no member.
TEST(MessageDump, ShowsAWholeGameAction) {
    using namespace protocol::battle;
    // Designated initializers must follow the declaration order of the members, so a reordered
    // struct stops this from compiling. The fields not named here keep their defaults and still
    // appear in the dump. UnitEffectType(99) matches no enumerator and is therefore printed as a
    // number.
    const GameAction action{.actionType = GameActionType::UNIT_DAMAGE,
                      .selectedUnitPlace = 3,
                      .targetUnitPlaces = {4, 5},
                      .unitDamage = -2,
                      .unitEffect = UnitEffect{.id = 7, .effectType = UnitEffectType(99), .effectValueStr = "Bite"},
                      .addSpellToSecret = true,
                      .placementHeroName = "Ayla",
                      .placementUnitNames = {"Wolf", ""},
                      .placementUnitStates = {UnitCardState{.placeNum = 1}, UnitCardState{.placeNum = 2}},
                      .currentNode = 2,
                      .parentNode = 1};
    // The whole text is compared, so a field added to GameAction, UnitEffect or UnitCardState
    // needs a line here at its declared position; for UnitCardState that means both copies. An
    // empty string leaves nothing after the comma in the list of unit names. Empty lists of plain
    // values stay on one line, while empty lists of messages still open and close their brackets
    // on separate lines.
    EXPECT_EQ(ProtoToString(action), R"(GameAction:
com.brackwell.messages.game.module.cards.GameAction {
    com.brackwell.messages.game.module.cards.GameActionType actionType: UNIT_DAMAGE
    int selectedUnitPlace: 3
    List`1<int> targetUnitPlaces[2]: [4, 5]
    int unitDamage: -2
    int unitHeal: 0
    int unitCurrHealth: 0
    int unitMaxHealth: 0
    int unitAttack: 0
    com.brackwell.messages.game.module.cards.UnitEffect unitEffect {
        int id: 7
        com.brackwell.messages.game.module.cards.UnitEffectType effectType: 99
        int effectValue: 0
        string effectValueStr: Bite
        bool isPermanent: False
        int duration: 0
        int effectValueDelta: 0
    }
    int selectedSpellNumber: 0
    int playerMana: 0
    bool addSpellToSecret: True
    int playerPlace: 0
    int roundNumber: 0
    int currentTurnPlace: 0
    int ownerNumber: 0
    bool isOwnerSpell: False
    int manaCoins: 0
    bool isClienAction: False
    com.brackwell.messages.game.cards.SpellEffectType spellEffect: 0
    bool isUnitCardUsed: False
    bool isAllUnitCanMove: False
    string placementHeroName: Ayla
    List`1<string> placementUnitNames[2]: [Wolf, ]
    List`1<string> placementSpellNames[0]: []
    List`1<com.brackwell.messages.game.module.cards.UnitCardState> placementUnitStates[2]:
    [
        com.brackwell.messages.game.module.cards.UnitCardState {
            int placeNum: 1
            int currAttackValue: 0
            int currMaxHealthValue: 0
            int currHealthValue: 0
            List`1<com.brackwell.messages.game.module.cards.UnitEffect> activeEffects[0]:
            [
            ]
            bool isCanMove: False
            bool isMovedInRound: False
            bool isHide: False
            int level: 0
            int skinNumber: 0
            int totalDamage: 0
            int totalHeal: 0
            int moveNum: 0
            int useAbilityNum: 0
        }
        ,
        com.brackwell.messages.game.module.cards.UnitCardState {
            int placeNum: 2
            int currAttackValue: 0
            int currMaxHealthValue: 0
            int currHealthValue: 0
            List`1<com.brackwell.messages.game.module.cards.UnitEffect> activeEffects[0]:
            [
            ]
            bool isCanMove: False
            bool isMovedInRound: False
            bool isHide: False
            int level: 0
            int skinNumber: 0
            int totalDamage: 0
            int totalHeal: 0
            int moveNum: 0
            int useAbilityNum: 0
        }
    ]
    List`1<com.brackwell.messages.game.module.cards.SpellCardState> placementSpellStates[0]:
    [
    ]
    int currentNode: 2
    int parentNode: 1
    List`1<int> childNodes[0]: []
}
)");
}

// The login is wrapped first, so the password sits one level down, where masking only the
// outermost fields would miss it. The line break right after the stars shows that no part of the
// value follows them.
TEST(MessageDump, MasksSecretsAtAnyDepth) {
    protocol::auth::PlainAuthenticateUserRequest login;
    login.userPassword = "hunter2";
    EXPECT_THAT(ProtoToString(protocol::Wrap(login)),
                testing::AllOf(HasSubstr("userPassword: ***\n"), Not(HasSubstr("hunter2"))));
}

TEST(ActionTree, MarksMismatchedChildrenAndSurvivesACircle) {
    using enum protocol::battle::GameActionType;
    // The parameter order is type, own node, parent node, children; leaving out the children
    // declares none.
    const auto action = [](auto type, int node, int parent, std::vector<int> children = {}) {
        return protocol::battle::GameAction{
            .actionType = type, .currentNode = node, .parentNode = parent, .childNodes = std::move(children)};
    };
    // UNIT_ATTACK declares child 2, and UNIT_DAMAGE is node 2 with parent 1, so the two sides
    // agree. UNIT_DAMAGE declares no children, yet UNIT_HEAL names node 2 as its parent, which is
    // the mismatch. UNIT_HEAL also reuses node 1, closing the circle 1, 2, 1.
    const GameActions move = {action(UNIT_ATTACK, 1, 0, {2}), action(UNIT_DAMAGE, 2, 1), action(UNIT_HEAL, 1, 2),
                              action(END_TURN, 0, 0)};

    // The star marks a root and the indent a child. UNIT_HEAL is left out, since following it
    // would lead back to node 1 and the walk would not end.
    EXPECT_EQ(ToStringGraph(move), "*UNIT_ATTACK -> (OK)\n    UNIT_DAMAGE -> (FAILED)\n*END_TURN");
    // The short form ignores the links and lists all four actions in their given order.
    EXPECT_EQ(ToStringTiny(move), "[UNIT_ATTACK - UNIT_DAMAGE - UNIT_HEAL - END_TURN]");
}

}  // namespace
}  // namespace mg::core
