// The card info window: one card at a time on its hero, unit or spell page, with next and previous buttons that walk
// round the list that it was opened with.
#pragma once

#include <vector>

#include "game/cards/info_window_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::game {
class CardsManager;
class ContentInfo;
class SpellContentInfo;
}  // namespace mg::game

namespace mg::cards {

class HeroContentInfo;
class UnitContentInfo;

class InfoWindow : public ui::WindowWithParams<game::InfoWindowParameters> {
public:
    using WindowParameters = game::InfoWindowParameters;

    const game::InfoWindowParameters& Parameters() const { return _parameters; }
    int CurrentDataIndex() const { return _currentDataIndex; }

    // Bound on the template.
    void OnNextContentButtonPressed();
    void OnPreviousContentButtonPressed();

private:
    Routine InitCoroutine(game::InfoWindowParameters parameters) override;
    void OnDestroy() override;

    void InitContent();
    void ChangeContentIndex(int contentIndex);
    void InitContentInternal(int index);
    // Each gives false for a card that the collection lacks.
    bool InitHeroContent(const std::string& heroCardName, bool canChooseSkin);
    bool InitUnitContent(const std::string& unitCardName);
    bool InitUnitContent(const game::BattleUnitCard& unit);
    bool InitUnitContent(const game::ChallengeCardData& card);
    bool InitSpellContent(const std::string& spellCardName);
    bool InitSpellContent(const game::ChallengeCardData& card);
    bool InitContentFromChallengeCardData(const game::ChallengeCardData& card);
    std::vector<game::ContentInfo*> Pages() const;
    void NotifyContentInfoBeforeSwitch();
    void NotifyContentInfoDestroy();
    void DisableAllContentInfos();
    void ShowMissing(bool missing);

    Handle<game::SpellContentInfo> _spellContentInfo;
    Handle<HeroContentInfo> _heroContentInfo;
    Handle<UnitContentInfo> _unitContentInfo;
    Handle<app::ThemeSwitcher> _themeSwitcher;  // may be absent
    Handle<SceneObject> _missing;               // shown for a card that the collection lacks; may be absent

    game::CardsManager* _cardsManager = nullptr;
    game::InfoWindowParameters _parameters;
    const std::vector<game::InfoCard>* _dataList = nullptr;
    bool _isInteractableContent = false;
    int _currentDataIndex = 0;
};

}  // namespace mg::cards
