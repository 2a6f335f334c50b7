// A unit that takes over another's ability: it wears that unit's face and plays its effects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/view/pictures_ahead.hpp"
#include "battle/view/units/kinds/range_unit.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::battle {

struct MirrorDeathAbilityInfo {
    std::string unitAlias;
    Handle<SceneObject> deathAbility;
};

struct MirrorCopiedAbilityCustomVfxInfo {
    std::string unitAlias;
    std::string vfxKey;
    bool isMultiTargetVfx = false;
};

class Mirror : public RangeUnit {
public:
    static constexpr char IsDeathWithAbilityKey[] = "IsDeathWithAbility";

    // The effect's text is the copied unit's alias, and its value that unit's skin.
    void ChangeCopiedAbility(const UnitEffect& copiedAbility, bool isInitialization);

    void OnAnimAbilityStarted() override;
    void OnAnimAbilityEnded() override;

private:
    void OnAwake() override;
    void UpdateAvatar();

    Handle<Image> _mirrorFace;
    PicturesAhead _faces;
    std::vector<MirrorDeathAbilityInfo> _deathAbilityInfos;
    std::vector<MirrorCopiedAbilityCustomVfxInfo> _copiedAbilityCustomVfxInfos;
    std::optional<UnitEffect> _copyAbilityUnitEffect;
};

}  // namespace mg::battle
