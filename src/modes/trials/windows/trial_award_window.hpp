// The card upgrades of an opened trial safe: the player picks one unit at a time, until the server offers no more.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/input/pointer.hpp"
#include "protocol/modes/trial.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::modes {

class TrialService;
class UnitCardView;

struct TrialAwardParameters {
    protocol::trial::UserAwardPickupResponse Award;
};

// One unit on offer, numbered from 1 as the server counts them.
class TrialAwardCard : public Component, public IPointerClickHandler {
public:
    void Init(const std::string& cardName, int number, std::function<void(int)> onClickAction);
    void OnPointerClick(const PointerEvent&) override;
    int Number() const { return _number; }
    // The unit as the collection has it now, with the experience that it has just gained.
    void ShowGain(int experience);

private:
    Handle<UnitCardView> _unitCardView;
    Handle<Text> _gain;  // may be absent
    std::string _cardName;
    std::function<void(int)> _onClick;
    int _number = 0;
};

class TrialAwardWindow : public ui::WindowWithParams<TrialAwardParameters> {
public:
    void InitAwardCards(const std::vector<std::string>& cards);
    void OnCardSelected(int number);

protected:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;

private:
    Routine ShowGainThenGoOn(int number, protocol::trial::SelectCardUpgradeResponse answer);

    Handle<SceneObject> _awardContainer;
    Template _card;
    TrialService* _trialService = nullptr;
    bool _showingGain = false;
};

}  // namespace mg::modes
