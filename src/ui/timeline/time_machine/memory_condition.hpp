// The questions that timelines and tips ask of a text memory. The tutorials have their own, numbered differently.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace mg::core {
class CustomSerializedDictionary;
}

namespace mg::ui {
class TimeMachineMemory;
}

namespace mg::ui::time_machine {

enum class ConditionType {
    Always,
    Never,
    Equals,
    NotEquals,
    Less,
    LessOrEquals,
    Greater,
    GreaterOrEquals,
    SecondsAfterTimestamp,
    MaxSecondsAfterTimestamp,
};

class ConditionObject {
public:
    virtual ~ConditionObject() = default;
    virtual bool IsConditionMet() const = 0;

    // Stops asking at the first that is not met.
    static bool IsAllConditionsMet(std::span<const std::unique_ptr<ConditionObject>> conditions);
    static double NowTimestamp();
    // An absent value fails every type but Always, and so does a number that does not parse.
    static bool IsConditionMet(const std::string* value1, ConditionType conditionType, std::string_view value2);
};

class MemoryCondition : public ConditionObject {
public:
    std::string Key;
    ConditionType conditionType = ConditionType::Always;
    std::string Value;
    // While unset, every key is absent.
    const core::CustomSerializedDictionary* Memory = nullptr;

    // "HasNewLevel Equals 1", "Always" or "Never"
    static MemoryCondition Parse(std::string_view text);

    bool IsConditionMet() const override { return IsConditionMet(Memory, Key, conditionType, Value); }
    static bool IsConditionMet(const core::CustomSerializedDictionary* memory, std::string_view key,
                               ConditionType conditionType, std::string_view value);
    // For a condition of a timeline, which all its players share, each with a memory of its own or none.
    bool IsMetIn(TimeMachineMemory* memory) const;
};

}  // namespace mg::ui::time_machine
