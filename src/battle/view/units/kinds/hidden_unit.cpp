#include "battle/view/units/unit.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

// Stands in for a unit whose card is face down. It shows no figures.
class HiddenUnit : public Unit {
public:
    bool IsHidden() const override { return true; }
    int SortingOrder() const override { return _sortingOrder; }
    void SetSortingOrder(int order) override { _sortingOrder = order; }

private:
    int _sortingOrder = 0;
};

MG_COMPONENT(HiddenUnit, Unit);

}  // namespace mg::battle
