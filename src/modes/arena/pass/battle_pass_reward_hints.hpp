// The bubbles that tell what an award of the battle pass is, for one that cannot be picked up yet. A window holds one
// for each award type.
#pragma once

#include <string>

#include "modes/arena/pass/battle_pass_reward_items.hpp"
#include "ui/kit/hint.hpp"

namespace mg::modes {

class BattlePassRewardHint : public ui::Hint {
public:
    virtual void Init(const std::string& /*awardValue*/) {}
    BattlePassAwardType AwardType() const { return _awardType; }

private:
    BattlePassAwardType _awardType = BattlePassAwardType::GOLD;
};

class CoinsRewardHint : public BattlePassRewardHint {
public:
    void Init(const std::string& awardValue) override;

private:
    Handle<Text> _coinsText;
};

// What a safe holds, as the store sells it.
class SafeRewardHint : public BattlePassRewardHint {
public:
    void Init(const std::string& awardValue) override;
    // Empty for a safe that the store does not list.
    static std::string BuildHint(const std::string& safeName);
    static std::string BuildHint(const std::string& safeName, int silver, int gold, int unitExp, int unitsCount);

private:
    Handle<Text> _title;
    Handle<Image> _safeImage;
};

// Shows the award with an item of its own, and the item's description, which may change once a skin's title comes.
class SimpleBattlePassRewardHint : public BattlePassRewardHint {
public:
    void Init(const std::string& awardValue) override;

private:
    Handle<Text> _title;
    Handle<BattlePassRewardItem> _battlePassRewardItem;
    bool _listening = false;
};

}  // namespace mg::modes
