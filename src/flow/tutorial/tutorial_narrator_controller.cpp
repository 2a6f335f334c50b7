#include "flow/tutorial/tutorial_narrator_controller.hpp"

#include <algorithm>
#include <cctype>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "app/sound/sound_service.hpp"
#include "engine/device/log.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "flow/tutorial/tutorial_narrator.hpp"
#include "flow/tutorial/tutorial_spotlight.hpp"

namespace mg::flow {

MG_COMPONENT(TutorialNarratorController, Component, TextAnimationComplete, _narrators, _skipTypingAnimationButton,
             tapToContinueFrame, _tapToContinueHints, _spareTapToContinueHints, ShowNarrator, SetNarratorMessage, HideNarrators,
             SkipTypingAnimation, ShowTapToContinue, HideTapToContinue);
MG_COMPONENT(TutorialNickMessageBuilder, Component, localizationKey, Build);

namespace {

Handle<TutorialNarratorController> instance;

constexpr Vec2 kLineSlack{0, 4};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

TutorialNarratorController* TutorialNarratorController::Instance() {
    return instance.Get();
}

void TutorialNarratorController::OnAwake() {
    instance = Handle(this);
    _soundService = app::AllServices::Find<app::ISoundService>();
    for (const auto& narrator : _narrators)
        _typingDone.push_back(narrator->OnTypingDone.Subscribe([this] { OnTypingDone(); }));
    HideNarrators();
}

void TutorialNarratorController::OnDestroy() {
    _typingDone.clear();
    if (instance.Get() == this) instance = {};
}

void TutorialNarratorController::HideNarrators() {
    SetSkipButtonActive(false);
    curNarrator = {};
    // Hiding a narrator ends its typing, which is reported like any other end.
    for (const auto& narrator : _narrators) narrator->Object().SetActive(false);
    FollowTapHint();
}

// A frame that asks for a tap while the narrator changes asks in the new one's place.
void TutorialNarratorController::FollowTapHint() {
    if (tapToContinueFrame && tapToContinueFrame->Active()) SetTapHintsActive(true);
}

void TutorialNarratorController::ShowNarrator(const std::string& id) {
    HideNarrators();
    const auto found = std::ranges::find_if(
        _narrators, [&](const Handle<TutorialNarrator>& narrator) { return EqualsIgnoringCase(narrator->id, id); });
    if (found == _narrators.end()) return LogWarning("Unregistered narrator with id: {}", id);

    curNarrator = *found;
    curNarrator->Object().SetActive(true);
    FollowTapHint();
    // A narrator shown with nothing to say gets an empty bubble, and no skip area that nothing would ever hide.
    if (pendingMessage) {
        SetNarratorMessage(*std::exchange(pendingMessage, std::nullopt));
    } else {
        curNarrator->SetMessage("");
    }
}

void TutorialNarratorController::SetNarratorMessage(const std::string& message) {
    if (!curNarrator) {
        pendingMessage = message;
        return;
    }
    // The text still typing is finished first, so that its end is reported before the new one begins.
    if (curNarrator->IsTextAnimationRunning()) curNarrator->SkipTypingAnimation();
    SetSkipButtonActive(true);
    curNarrator->SetMessage(message);
    pendingMessage.reset();
    if (!message.empty() && _soundService) _soundService->PlaySound(app::SoundId::TutorialTextBubbleShow);
}

void TutorialNarratorController::OnTypingDone() {
    SetSkipButtonActive(false);
    TextAnimationComplete.Raise();
}

void TutorialNarratorController::SkipTypingAnimation() {
    SetSkipButtonActive(false);
    for (const auto& narrator : _narrators) narrator->SkipTypingAnimation();
}

void TutorialNarratorController::ShowTapToContinue() {
    if (tapToContinueFrame) tapToContinueFrame->SetActive(true);
    SetTapHintsActive(true);
}

void TutorialNarratorController::HideTapToContinue() {
    if (tapToContinueFrame) tapToContinueFrame->SetActive(false);
    SetTapHintsActive(false);
}

void TutorialNarratorController::SetTapHintsActive(bool active) {
    SceneObject* shown = active ? ChooseTapHint() : nullptr;
    for (const auto& narrator : _narrators) {
        if (SceneObject* hint = narrator->TapToContinueHint()) hint->SetActive(hint == shown);
    }
    for (const auto& hint : _tapToContinueHints) hint->SetActive(hint.Get() == shown);
    for (const auto& hint : _spareTapToContinueHints) hint->SetActive(hint.Get() == shown);
}

std::vector<Rect> WordsBeneath(const SceneObject& apart) {
    std::vector<Rect> words;
    const DrawOrder& order = PointerOrder();
    for (const Placement& placement : order) {
        if (placement.object->IsWithin(apart)) continue;
        for (const Graphic* graphic : order.GraphicsOf(placement)) {
            const auto* label = dynamic_cast<const Text*>(graphic);
            if (!label || placement.state->tint.a * label->color.a <= 0 || label->PlainText().empty()) continue;
            // A line is taller than its letters, so that the ask may touch its edge.
            Rect at = placement.toWorld.Bounds(label->TextBounds());
            at = {at.min + kLineSlack, at.max - kLineSlack};
            if (placement.state->clip) at = at.Intersection(*placement.state->clip);
            if (!at.Empty()) words.push_back(at);
        }
    }
    return words;
}

// The first place that covers neither the narrator's bubble, nor the window of the shown step's sheet, nor the words
// beneath; else the first that leaves the bubble and the window, or the first place if none does. A narrator's own
// place comes first where it says so, else after the frame's usual ones and before its spare ones.
SceneObject* TutorialNarratorController::ChooseTapHint() const {
    std::vector<SceneObject*> places;
    for (const auto& hint : _tapToContinueHints) places.push_back(hint.Get());
    if (SceneObject* own = curNarrator ? curNarrator->TapToContinueHint() : nullptr)
        places.insert(curNarrator->TapToContinueHintFirst() ? places.begin() : places.end(), own);
    for (const auto& hint : _spareTapToContinueHints) places.push_back(hint.Get());
    if (places.empty()) return nullptr;

    std::vector<Rect> step;
    if (curNarrator) step.push_back(curNarrator->BubbleBounds());
    for (const TutorialSpotlight* spotlight : World::Current().FindAll<TutorialSpotlight>())
        step.push_back(spotlight->Object().WorldBounds());
    const std::vector<Rect> words = WordsBeneath(Object());
    const auto clearOf = [](const std::vector<Rect>& kept) {
        return [&kept](const SceneObject* place) {
            const Rect at = place->WorldBounds();
            return std::ranges::none_of(kept, [&](const Rect& each) { return at.Overlaps(each); });
        };
    };
    const auto readable = [&](const SceneObject* place) { return clearOf(step)(place) && clearOf(words)(place); };
    if (const auto found = std::ranges::find_if(places, readable); found != places.end()) return *found;
    const auto found = std::ranges::find_if(places, clearOf(step));
    return found != places.end() ? *found : places.front();
}

bool TutorialNarratorController::IsTextMessageAnimationRunning() const {
    return curNarrator && curNarrator->IsTextAnimationRunning();
}

void TutorialNarratorController::SetSkipButtonActive(bool active) {
    if (_skipTypingAnimationButton) _skipTypingAnimationButton->SetActive(active);
}

void TutorialNickMessageBuilder::Build() {
    TutorialNarratorController* narrators = TutorialNarratorController::Instance();
    if (!narrators) return LogWarning("{}: no narrators to tell the nick to", Object().name);
    const std::string nick = EscapeRichText(account::UserProfile::Instance().Nickname.Value());
    narrators->SetNarratorMessage(app::L10n(localizationKey, nick));
}

}  // namespace mg::flow
