/*
 * Keeps the energy refill terms and works out what a run of express battles costs in gold. Init
 * replaces the price table, the refill limit and the battle counts on offer, while
 * UpdateEnergyInfo takes the current price and refill count and restarts the timer that resets the
 * count. The cost methods only read this state and the player's energy, so their answers can
 * change whenever either does.
 */
#include "modes/adventure/service/express_battle_info.hpp"

#include <algorithm>
#include <limits>

#include "account/profile/user_profile.hpp"
#include "core/collections/extensions.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/tasks/behaviour_extensions.hpp"

namespace mg::modes {

using namespace protocol::adventure;

namespace {

void Log(std::string_view text) {
    LogInfo("[ExpressBattleInfo] {}", text);
}

void Set(std::string_view name, int& field, int value) {
    Log(fmt::format("{} {} -> {}", name, std::exchange(field, value), value));
}

}  // namespace

void ExpressBattleInfo::Init(const AdventureInfoResponse& info) {
    const auto dump = [this] { return core::ProtoToString(_energyRefillCostTable, "EnergyRefillCostTable"); };
    const std::string oldTable = dump();
    _energyRefillCostTable = info.refillEnergyCostTable.ToVector();
    Log(fmt::format("EnergyRefillCostTable {} -> {}", oldTable, dump()));
    Set("MaxRefillEnergyCount", _maxRefillEnergyCount,
        core::GetMax(_energyRefillCostTable, &RefillEnergyCostRec::refills).refills);

    UpdateEnergyInfo(info.refillEnergyCost, info.refillEnergyCount, info.refillEnergyTimeout);

    Log(fmt::format("ExpressBattlesNumberTable {} -> {}", core::ToStringAll(_expressBattlesNumberTable, ","),
                    core::ToStringAll(info.autoBattleNumbers, ",")));
    _expressBattlesNumberTable = info.autoBattleNumbers;
}

void ExpressBattleInfo::UpdateEnergyInfo(int refillEnergyCost, int refillEnergyCount,
                                         std::int64_t refillEnergyTimeout) {
    Set("[ExpressBattleInfo] EnergyRefillCost", _energyRefillCost, refillEnergyCost);
    Set("EnergyRefillCount", _energyRefillCount, refillEnergyCount);
    StartEnergyRefillTimer(refillEnergyTimeout);
}

void ExpressBattleInfo::StartEnergyRefillTimer(std::int64_t timeoutInMillis) {
    // Dividing as double keeps the fraction: 1500 millis become 1.5 seconds, not 1.
    const double seconds = double(timeoutInMillis) / 1000;
    Log(fmt::format("Starting EnergyRefillTimer for {} millis ({} seconds) oldCoroutine={}", timeoutInMillis, seconds,
                    _energyRefillTimerCoroutine.Running() ? "pending" : ""));
    // The routine uses this object when it wakes, which is why the destructor stops it.
    core::StartOrStopCoroutine(_timerRunner, _energyRefillTimerCoroutine, [this, seconds]() -> Routine {
        co_await RealSeconds(seconds);
        Set("EnergyRefillCount", _energyRefillCount, 0);
        // Every price on screen follows the energy, so this has them worked out again.
        account::UserProfile::Instance().Energy.NotifyValueChanged();
    });
}

int ExpressBattleInfo::GetExpressBattleEnergyRefillCost(int refillsUsed) const {
    // Takes the first record, in table order, whose refills reach the given count. With the
    // records {refills 1, cost 10} and {refills 3, cost 20}, counts 0 and 1 cost 10, counts 2 and
    // 3 cost 20, and 4 is past the table and gives 0.
    const auto step =
        std::ranges::find_if(_energyRefillCostTable, [&](const auto& record) { return record.refills >= refillsUsed; });
    return step == _energyRefillCostTable.end() ? 0 : step->cost;
}

int ExpressBattleInfo::CalcExpressBattleCost(const BattleInfo& battle, int battlesNumber) const {
    if (battlesNumber < 1) return 0;
    // Energy pays for the first battle at most.
    const bool hasEnergy = account::UserProfile::Instance().Energy.Value() >= battle.energy;
    const int refills = hasEnergy ? battlesNumber - 1 : battlesNumber;
    if (RefillsLeft() < refills) return 0;

    // For 3 battles at 5 gold each, with energy for the first and 1 refill already used, 2 refills
    // are needed. If the table prices them at 10 and 20, the sum is 15 + 10 + 20 = 45.
    std::int64_t price = std::int64_t{battlesNumber} * battle.autoBattleCost;
    for (int i = 0; i < refills; ++i) price += GetExpressBattleEnergyRefillCost(_energyRefillCount + i);
    // Summed in 64 bits and capped, since a price that wrapped to a negative number would be taken
    // for one that is not on offer.
    return int(std::min<std::int64_t>(price, std::numeric_limits<int>::max()));
}

std::vector<int> ExpressBattleInfo::GetExpressBattlesNumberTableForBattle(const BattleInfo& battle) const {
    std::vector<int> offered = _expressBattlesNumberTable;
    // A price of 0 means that so many battles cannot be started, so that count is not offered.
    std::erase_if(offered, [&](int number) { return CalcExpressBattleCost(battle, number) <= 0; });
    return offered.empty() ? std::vector{1} : offered;
}

}  // namespace mg::modes
