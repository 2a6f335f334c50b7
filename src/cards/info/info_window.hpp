// The card info window: one card at a time on its hero, unit or spell page, with next and previous buttons that walk
// round the list that it was opened with.
#pragma once

#include <vector>

#include "cards/info/info_window_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::cards {

class CardsManager;
class ContentInfo;
class HeroContentInfo;
class SpellContentInfo;
class UnitContentInfo;

class InfoWindow : public ui::WindowWithParams<InfoWindowParameters> {
public:
    using WindowParameters = InfoWindowParameters;

    const InfoWindowParameters& Parameters() const { return _parameters; }
    int CurrentDataIndex() const { return _currentDataIndex; }

    // Bound on the template.
    void OnNextContentButtonPressed();
    void OnPreviousContentButtonPressed();

private:
    Routine InitCoroutine(InfoWindowParameters parameters) override;
    void OnDestroy() override;

    void InitContent();
    void ChangeContentIndex(int contentIndex);
    void InitContentInternal(int index);
    // Each gives false for a card that the collection lacks.
    bool InitHeroContent(const std::string& heroCardName, bool canChooseSkin);
    bool InitUnitContent(const std::string& unitCardName);
    bool InitUnitContent(const BattleUnitCard& unit);
    bool InitUnitContent(const ChallengeCardData& card);
    bool InitSpellContent(const std::string& spellCardName);
    bool InitSpellContent(const ChallengeCardData& card);
    bool InitContentFromChallengeCardData(const ChallengeCardData& card);
    std::vector<ContentInfo*> Pages() const;
    void NotifyContentInfoBeforeSwitch();
    void NotifyContentInfoDestroy();
    void DisableAllContentInfos();
    void ShowMissing(bool missing);

    Handle<SpellContentInfo> _spellContentInfo;
    Handle<HeroContentInfo> _heroContentInfo;
    Handle<UnitContentInfo> _unitContentInfo;
    Handle<app::ThemeSwitcher> _themeSwitcher;  // may be absent
    Handle<SceneObject> _missing;               // shown for a card that the collection lacks; may be absent

    CardsManager* _cardsManager = nullptr;
    InfoWindowParameters _parameters;
    const std::vector<InfoCard>* _dataList = nullptr;
    bool _isInteractableContent = false;
    int _currentDataIndex = 0;
};

}  // namespace mg::cards
