/*
 * Fills deck slots with card records and turns clicks, swipes and drags on them into calls on the
 * enclosing deck window, which decides what is selected or swapped. Init passes through the base
 * slot, which resets the state, before a derived slot fills its own widgets. A unit slot also
 * moves its card: a long tap lifts it out to the window, drag events place it, and the release
 * puts it back under the slot before asking for a swap. Glides are separate, advanced by OnUpdate
 * towards a stored world position.
 */
#include "cards/constructor/slots.hpp"

#include <algorithm>

#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "cards/constructor/deck_window.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::cards {

MG_COMPONENT(Slot, Component, Type, SlotNumber, _content, _selectedLight);
MG_COMPONENT(HeroSlot, Slot, _heroName, _abilityName, _heroAbilityIcon, _avatar, _classThemeSwitcher);
MG_COMPONENT(UnitSlot, Slot, _unitCollectionItem, OnSlotSwipe, OnCardPressed);
MG_COMPONENT(SpellSlot, Slot, _spellCollectionItem);

namespace {

// Squared, in reference pixels: closer than that, a gliding card has arrived.
constexpr float kArrivalPrecision = 0.02f;
// Share of the remaining distance covered per unit of frame delta: a delta of 0.02 gives 0.2, and
// from 0.1 upwards the card lands in one step.
constexpr float kGlideSpeed = 10;

}  // namespace

void Slot::OnAwake() {
    _deckWindow = Object().FindInParents<DeckWindow>();
}

// Throws on first use rather than on awake, so a slot outside a deck window can still be filled
// and cleared.
DeckWindow& Slot::Window() {
    if (!_deckWindow) throw std::logic_error(Object().Path() + " is not inside a deck window");
    return *_deckWindow;
}

void Slot::SetReadyForChange(bool isReady) {
    if (_isReadyForChange == isReady) return;
    LogInfo("Slot {} IsReadyForChange changed from {} to {}", Object().name, _isReadyForChange, isReady);
    _isReadyForChange = isReady;
    if (_selectedLight) _selectedLight->SetActive(isReady);
}

// Clear is virtual, so a derived slot's item is emptied here too. It also wipes the card name,
// which is why derived slots set the name only after this call. Readiness for change is left as it
// was.
void Slot::Init(game::CardRecord data) {
    Clear();
    _data = std::move(data);
    _isEmpty = std::holds_alternative<std::monostate>(_data);
    if (_content) _content->SetActive(!_isEmpty);
}

void Slot::Clear() {
    _cardName.clear();
    _data = {};
    _isEmpty = true;
    if (_content) _content->SetActive(false);
}

void Slot::OnPointerClick(const PointerEvent&) {
    Window().OnSlotClicked(*this);
}

void HeroSlot::Init(game::CardRecord data) {
    // Passes a copy, because the hero is read from data afterwards.
    Slot::Init(data);
    const auto* hero = std::get_if<game::HeroCardPtr>(&data);
    if (!hero || !*hero) return;
    const game::HeroCardInfo& info = **hero;
    const auto& card = info.heroCard.OrDefault();
    const std::string heroClass = core::ToLower(EnumName(card.heroClass));
    if (_heroName) _heroName->SetText(info.title);
    _abilityName->SetText(game::CardHelper::GetHeroCardDescription(info));
    ui::ImageExtensions::SetSprite(*_heroAbilityIcon,
                                   app::ResourceManager::Instance().GetSprite(heroClass + "_ability"));
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(heroClass);
    _avatar->Init(card.name, info.skinNumber);
}

void UnitSlot::Init(game::CardRecord data) {
    Slot::Init(data);
    if (const auto* unit = std::get_if<game::UnitCardPtr>(&data); unit && *unit) SetCardName(game::CardName(**unit));
    // The item calls back into this slot through the captured pointer. Its own click action does
    // nothing, as clicks are handled by OnPointerClick. An empty record still reaches the item,
    // with an empty name.
    auto itemData = std::make_shared<game::CollectionItem::ItemData>(game::CollectionItem::ItemData{
        .CardName = CardName(),
        .Data = std::move(data),
        .OnClickAction = [] {},
        .DragModeAvailabilityChecker = [this] { return CanStartDrag(); },
        .OnLongTap = [this](Vec2) { OnLongTap(); },
        .OnDrag = [this](Vec2 position) { OnSlotDrag(position); },
        .OnPointerUp = [this] { OnSlotPointerUp(); },
        .IsDraggable = true,
    });
    _unitCollectionItem->Init(std::move(itemData));
}

void UnitSlot::Clear() {
    Slot::Clear();
    if (_unitCollectionItem) _unitCollectionItem->Clear();
}

void UnitSlot::OnPointerClick(const PointerEvent& event) {
    // Reading the flag also resets it, so one drag attempt swallows a single click.
    if (std::exchange(_ignoreClick, false)) {
        LogInfo("Ignoring click for {}", Object().name);
        return;
    }
    Slot::OnPointerClick(event);
}

void UnitSlot::LiftCard(bool onTop) {
    SceneObject& card = _unitCollectionItem->Object();
    SceneObject& window = Window().Object();
    card.SetParent(&window, Keep::World);
    if (onTop) {
        card.SetAsLastSibling();
    } else {
        // Just below the card that is being dragged.
        card.SetSiblingIndex(std::max(0, window.ChildCount() - 2));
    }
}

void UnitSlot::MoveToSlot(Slot& slot) {
    if (slot.SlotNumber == SlotNumber) return;
    LiftCard(false);
    _movePosition = slot.Object().WorldPosition();
    _isContentMoving = true;
}

// The smooth way leaves the card under its current parent, even after arrival; only the immediate
// way returns it to the slot. That one stops the glide first, or OnUpdate would pull the card away
// again.
void UnitSlot::ResetContentPosition(bool smoothly) {
    if (smoothly) {
        _movePosition = Object().WorldPosition();
        _isContentMoving = true;
        return;
    }
    _isContentMoving = false;
    SceneObject& card = _unitCollectionItem->Object();
    card.SetParent(&Object(), Keep::Local);
    card.SetLocalPosition({0, 0});
}

void UnitSlot::OnUpdate() {
    if (!_isContentMoving) return;
    World::Current().RequestFrame();
    SceneObject& card = _unitCollectionItem->Object();
    const Vec2 position = card.WorldPosition();
    if (glm::dot(position - _movePosition, position - _movePosition) <= kArrivalPrecision) {
        card.SetWorldPosition(_movePosition);
        _isContentMoving = false;
        return;
    }
    // The clamp prevents overshooting after a long frame. Steps shrink as the card nears the
    // target, hence the arrival threshold above that snaps it into place.
    const float t = std::clamp(float(Clock::Current().Delta()) * kGlideSpeed, 0.f, 1.f);
    card.SetWorldPosition(position + (_movePosition - position) * t);
}

void UnitSlot::OnSlotSwipe(ui::SwipeController::SwipeDirection direction) {
    // The end of a drag that began with a long tap is no swipe.
    if (std::exchange(_longTapped, false)) return;
    Window().OnSlotSwipe(SlotNumber, direction);
}

// Has side effects besides answering: the flags make the following click and swipe be ignored, and
// a window that refuses drags has its slots and info panels reset first. The answer is true either
// way.
bool UnitSlot::CanStartDrag() {
    _ignoreClick = true;
    _longTapped = true;
    if (!Window().CanSwipeOrDrag()) {
        Window().DisableAllSlots();
        Window().HideVisibleInfoPanels();
    }
    return true;
}

void UnitSlot::OnLongTap() {
    LiftCard(true);
    SetReadyForChange(true);
    _isSlotDragged = true;
}

void UnitSlot::OnSlotDrag(Vec2 position) {
    SceneObject& card = _unitCollectionItem->Object();
    card.SetWorldPosition(position);
    card.rotation = 0;
    Window().OnUnitSlotDrag(*this, position);
}

void UnitSlot::OnSlotPointerUp() {
    // A release without a preceding long tap must not trigger a swap.
    if (!_isSlotDragged) return;
    SceneObject& card = _unitCollectionItem->Object();
    card.SetParent(&Object(), Keep::Local);
    card.SetLocalPosition({0, 0});
    // The drag flag is cleared only after this call, so IsSlotDragged still answers true while the
    // window performs the swap.
    Window().SwapSelectedSlot(*this);
    _isSlotDragged = false;
}

void SpellSlot::Init(game::CardRecord data) {
    Slot::Init(data);
    if (const auto* spell = std::get_if<game::SpellCardPtr>(&data); spell && *spell)
        SetCardName(game::CardName(**spell));
    _spellCollectionItem->Init(std::make_shared<game::CollectionItem::ItemData>(
        game::CollectionItem::ItemData{.CardName = CardName(), .Data = std::move(data), .OnClickAction = [] {}}));
}

void SpellSlot::Clear() {
    Slot::Clear();
    if (_spellCollectionItem) _spellCollectionItem->Clear();
}

}  // namespace mg::cards
