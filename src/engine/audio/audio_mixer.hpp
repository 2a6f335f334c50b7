#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::inline engine {

struct AudioMixerGroup {
    std::string name;       // what an AudioSource's `group` says
    std::string parameter;  // the name under which its level is set
    float decibels = 0;     // its level until then
    std::optional<float> setDecibels;
};

// Gives the groups of audio sources their levels. Naming a parameter that no group has throws.
class AudioMixer : public Component {
public:
    // At and below this level a group is silent.
    static constexpr float kSilentDecibels = -80;

    std::vector<AudioMixerGroup> groups;

    float GetFloat(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float decibels);
    // Returns to the template's level.
    void ClearFloat(std::string_view parameter);

private:
    void OnAwake() override;
    void Change(std::string_view parameter, std::optional<float> decibels);
};

}  // namespace mg::inline engine
