// The skins of a hero's or a unit's page: the carousel, or the single figure without one, the select button, the text
// about the skin, and the choice sent to the server.
#pragma once

#include <functional>
#include <string>

#include "game/card_views/skin_switchers.hpp"

namespace mg::inline engine {
class Button;
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class UnitSkeletonContainer;
}

namespace mg::cards {

class SkinChoice {
public:
    struct Parts {
        Handle<game::SkinSwitcherScrollView> scrollView;                // may be absent
        Handle<Button> selectSkinButton;                          // may be absent
        Handle<SceneObject> skinInfoFrame;                        // may be absent
        Handle<Text> skinInfoText;                                // may be absent
        Handle<ui::UnitSkeletonContainer> unitSkeletonContainer;  // used without a carousel
        Handle<Image> background;                                 // may be absent
    };

    // What the skins need of the page's record.
    struct Card {
        std::string name;
        game::HeroClass heroClass = game::HeroClass::COMMON;
        int skinNumber = 0;
        bool isUserOwned = false;
        std::string defautSkinTitle;
        std::string additionalDesc;

        static Card Of(const game::HeroCardInfo& info);
        static Card Of(const game::UnitCardInfo& info);
    };

    // `textKeys` begins the keys of the skin's texts, such as "info_window_unit_content". `recordSkinNumber` reads the
    // skin that the shown record wears now.
    SkinChoice(Component& page, game::CardType cardType, std::string textKeys, std::function<int()> recordSkinNumber);

    // Once, as the page wakes.
    void Hook(Parts parts);
    // Asks for the card's skins and shows them. An answer for a card that the page no longer shows is dropped.
    void Init(Card card, bool canChooseSkin, bool snapToCurrentSkin);
    void Clear();

    void OnSelectionChanged(int idx);
    void UpdateSelectSkinButtonState();
    bool IsSelectedSkinChanged() const;
    void SelectCurrentSkinIfChanged();
    void SelectCurrentSkin(bool isQuittingWindow);
    void UpdateInfoFromSkin(const game::SkinSwitcherItemData* skinData);
    void UpdateBackground(game::HeroClass heroClass);

    // The skins in the order in which they are shown: the default look first. Without choice only the one worn.
    static std::vector<game::SkinSwitcherItemData> BuildItems(const Card& card,
                                                              const protocol::List<game::CardSkinInfo>& skins,
                                                              bool canChooseSkin);
    // Empty for the default look when it is owned. `textKeys` as above.
    static std::string SkinText(std::string_view textKeys, const game::CardSkinInfo& skin);

    int selectedSkinNumber = 0;  // an index into the carousel's items

private:
    void ShowSkins(const Card& card, bool canChooseSkin, bool snapToCurrentSkin,
                   const protocol::cards::CardSkinsResponse& answer);

    Component& _page;
    game::CardType _cardType;
    std::string _textKeys;
    std::function<int()> _recordSkinNumber;
    Parts _parts;
    std::string _shownName;
};

}  // namespace mg::cards
