/*
 * A presenter that tests hand to battle code in place of a drawn unit. Most calls do nothing, and
 * a few leave a trace in public fields that a test reads afterwards. Its model is a real one, so
 * code that reads unit state finds 10 of 10 health at place 2.
 */
#pragma once
// Stands in for a unit on the board, and counts what passing effects make it show.
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/core/card_models.hpp"
#include "engine/async/clock.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class CountingUnit final : public Component, public IUnitPresenter {
public:
    CountingUnit()
        : _model(std::make_shared<battle::UnitCardStateModel>(
              1, UnitCardState{.placeNum = 2, .currMaxHealthValue = 10, .currHealthValue = 10})) {}

    const UnitStatePtr& UnitCardStateModel() const override { return _model; }
    std::string Alias() const override { return Object().name; }
    void AddEffect(const UnitEffect&, bool) override {}
    void ChangeEffect(const UnitEffect&) override {}
    void RemoveEffect(const UnitEffect&) override {}
    void ChangeHealth(int, int, int, bool) override {}
    void UseAbility(const PlaceNumbers&) override {}
    void PerformAttack(const PlaceNumbers&) override {}
    bool IsInAction() const override { return false; }
    bool FinishAction() override { return false; }
    // Keeps the clock's time of each hit, so a test can check the spacing of hits as well as their
    // number.
    void SetDamaged() override { hits.push_back(Clock::Current().Time()); }
    void UpdateStats() override { ++updated; }
    void ApplyMovedInRound(bool) override { ++moveApplied; }
    void SetSortingOrder(int) override {}

    // Sets the pending change only: health stays at 10, and a second call leaves -3, not -6.
    void Wound() { _model->healthDelta = -3; }

    std::vector<double> hits;  // when it was struck
    int updated = 0;
    int moveApplied = 0;

private:
    UnitStatePtr _model;
};

}  // namespace mg::battle
