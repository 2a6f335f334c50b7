// Authored questions that decide whether a tutorial step starts, and the kind that asks a text memory.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mg::core {

class CustomSerializedDictionary;

class ConditionObject {
public:
    virtual ~ConditionObject() = default;
    virtual bool IsConditionMet() const = 0;

    // Stops asking at the first that is not met.
    static bool IsAllConditionsMet(std::span<const std::unique_ptr<ConditionObject>> conditions);
    static double NowTimestamp();
    // The form in which a memory keeps it: with a point and full precision, whatever the locale.
    static std::string NowTimestampText();
};

enum class ConditionType {
    Equals,
    NotEquals,
    Less,
    LessOrEquals,
    Greater,
    GreaterOrEquals,
    SecondsAfterTimestamp,
    MaxSecondsAfterTimestamp,
};

// A missing key or an operand that does not parse fails every kind of comparison.
class MemoryCondition : public ConditionObject {
public:
    std::string Key;
    ConditionType conditionType = ConditionType::Equals;
    std::string Value;

    bool IsConditionMet() const override;
    static bool IsConditionMet(const CustomSerializedDictionary& memory, std::string_view key, ConditionType type,
                               std::string_view value);
    // The comparison of a stored text with an operand, for those that keep conditions of their own. The timestamp
    // types read both numbers with the given parser, and the operand only when the stamp parses.
    using ParseDouble = std::optional<double> (*)(std::string_view);
    static bool Compare(std::string_view stored, ConditionType type, std::string_view value, ParseDouble parseDouble);

protected:
    // Supplied by the subclass that knows whose memory it is.
    virtual const CustomSerializedDictionary* Memory() const { return nullptr; }
};

}  // namespace mg::core
