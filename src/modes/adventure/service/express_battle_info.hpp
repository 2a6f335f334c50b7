// The server's terms for energy refills, and the prices of express battles that follow from them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::modes {

class ExpressBattleInfo {
public:
    // The refill timer runs on the given component.
    explicit ExpressBattleInfo(Component& timerRunner) : _timerRunner(timerRunner) {}
    ExpressBattleInfo(const ExpressBattleInfo&) = delete;
    ~ExpressBattleInfo() { _energyRefillTimerCoroutine.Stop(); }

    void Init(const protocol::adventure::AdventureInfoResponse& info);
    // After the time-out, in milliseconds, the refills are counted from 0 again.
    void UpdateEnergyInfo(int refillEnergyCost, int refillEnergyCount, std::int64_t refillEnergyTimeout);

    int EnergyRefillCost() const { return _energyRefillCost; }
    int RefillsLeft() const { return _maxRefillEnergyCount - _energyRefillCount; }

    // In gold, with the refills that the battles need. 0 if that many cannot be started.
    int CalcExpressBattleCost(const protocol::adventure::BattleInfo& battle, int battlesNumber) const;
    // Never empty: with nothing on offer it is {1}.
    std::vector<int> GetExpressBattlesNumberTableForBattle(const protocol::adventure::BattleInfo& battle) const;

private:
    int GetExpressBattleEnergyRefillCost(int refillsUsed) const;
    void StartEnergyRefillTimer(std::int64_t timeoutInMillis);

    Component& _timerRunner;
    RoutineHandle _energyRefillTimerCoroutine;
    int _energyRefillCost = 0;
    std::vector<protocol::adventure::RefillEnergyCostRec> _energyRefillCostTable;
    int _maxRefillEnergyCount = 0;
    int _energyRefillCount = 0;
    std::vector<int> _expressBattlesNumberTable;
};

}  // namespace mg::modes
