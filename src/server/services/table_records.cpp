/*
 * Builds the record that brings a client to a table, from the stored table and its player. The
 * table's terms give the profile and the human's seat, and each of the two places is filled in
 * from that seat. The battle goes along as serialized bytes, seen from the human's side. Nothing
 * is changed or saved here, so the same record serves a new battle, a return to one and a battle
 * that has ended.
 */
#include "server/services/table_records.hpp"

#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"
#include "server/rules/wire.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {

using namespace protocol::parameter;
using namespace protocol::table;

namespace {

Parameter TextParameter(const char* name, const std::string& value) {
    return {.name = name, .value = TypeValue{.strVal = value}, .type = ParamType::STRING};
}

PlaceInfo PlaceRecord(const Table& table, const Player& player, int seat, const Wording& words) {
    // The seat decides whose name is shown: the player's own nick, or the opponent's name put
    // through the player's wording.
    const bool isHuman = seat == table.terms.seat;
    PlaceInfo place{.placeNumber = seat,
                    .playerInfo = isHuman ? PlayerInfo{.id = player.id, .name = player.nick}
                                          : PlayerInfo{.name = words(table.terms.opponentName)}};
    // Both places list every switch, but the computer's are always false, since the table's flags
    // belong to the human.
    for (const auto& [name, flag] : kSessionParameters)
        place.playerSessionParameters.push_back(FlagParameter(name, isHuman && table.*flag));
    return place;
}

}  // namespace

Parameter FlagParameter(std::string_view name, bool value) {
    return {.name = std::string(name), .value = TypeValue{.boolVal = value}, .type = ParamType::BOOLEAN};
}

ComeUpSpectatorResponse ComeUpRecord(const Table& table, const Player& player, const Wording& words) {
    const TableTerms& terms = table.terms;
    // The client reads the turn's length from here; an untimed table says 0.
    const std::int64_t moveMillis = terms.timed ? std::chrono::milliseconds(kTurnTime).count() : 0;
    // shownAs, when set, replaces the game type for the client only; scores and referees still go
    // by terms.gameType.
    const Profile profile{
        .gameType = TextParameter("gameType", terms.shownAs.empty() ? terms.gameType : terms.shownAs),
        .constraints = {{.name = "movetime", .value = TypeValue{.longVal = moveMillis}, .type = ParamType::LONG}},
        .conventions = {TextParameter("tablealias", terms.location), TextParameter("zoneName", terms.zoneName)}};
    return {.table = TableInfo{.tableId = table.id,
                               .tableProfile = profile,
                               .placeAmount = 2,
                               .partyStarted = true,
                               .places = {PlaceRecord(table, player, 1, words), PlaceRecord(table, player, 2, words)},
                               .playerOnTable = true,
                               .playerOnPlace = terms.seat,
                               .gameModuleId = kBattleModuleId},
            .gameState = GameStateInfo{
                .partyState = protocol::ProtoHelper::Serialize(rules::StateSeenFrom(table.battle, terms.seat)),
                .profile = profile,
                .partyId = table.id,
                .tableId = table.id}};
}

}  // namespace mg::server
