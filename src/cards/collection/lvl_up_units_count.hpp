// The badge that tells how many new cards, and units ready for their next level, wait in the collection. It is
// hidden at zero, and comes back with the push that gives it something to count.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::cards {

class LvlUpUnitsCount : public Component {
public:
    int Count() const;

private:
    void OnAwake() override;
    void SetCount(int count);

    Handle<Text> _countText;
    bool _countHeroes = true;
    bool _countUnits = true;
    bool _countSpells = true;
};

}  // namespace mg::cards
