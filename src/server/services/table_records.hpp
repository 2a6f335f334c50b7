// A table in the protocol's terms, as its human player sees it.
#pragma once

#include <string_view>
#include <utility>

#include "protocol/table/table.hpp"
#include "server/catalogue/translations.hpp"
#include "server/store/records.hpp"

namespace mg::server {

constexpr int kBattleModuleId = 100;

// The switches that a player has at a table.
constexpr std::pair<std::string_view, bool Table::*> kSessionParameters[] = {{"player_automove", &Table::autoMove},
                                                                             {"bot_speed", &Table::doubleSpeed}};

protocol::parameter::Parameter FlagParameter(std::string_view name, bool value);

// A table holds one party, which goes by the table's id.
protocol::table::ComeUpSpectatorResponse ComeUpRecord(const Table& table, const Player& player,
                                                     const Wording& words);

}  // namespace mg::server
