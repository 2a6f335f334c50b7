// The adventure's records under their short names. The service changes them in place, so whoever shows one shares it.
#pragma once

#include <memory>

#include "protocol/modes/adventure_fwd.hpp"

namespace mg::modes {

using protocol::adventure::BattleInfo;
using protocol::adventure::BattleResultNotify;
using protocol::adventure::BattleType;
using protocol::adventure::UserProgress;
using protocol::adventure::ZoneInfo;

using BattlePtr = std::shared_ptr<const BattleInfo>;
using ZonePtr = std::shared_ptr<const ZoneInfo>;

}  // namespace mg::modes
