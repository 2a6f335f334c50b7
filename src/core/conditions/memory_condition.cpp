/*
 * Evaluates authored conditions against a text memory. A MemoryCondition gets its dictionary from
 * the virtual Memory(), finds the stored text by key and hands it to Compare with the operand.
 * Compare then reads the two as plain text, as integers, or as a timestamp and a number of
 * seconds, depending on the condition type.
 */
#include "core/conditions/memory_condition.hpp"

#include <algorithm>

#include "core/collections/custom_serialized_dictionary.hpp"
#include "core/server_time.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::core {

MG_SUBRECORD(MemoryCondition, ConditionObject, Key, conditionType, Value);

bool ConditionObject::IsAllConditionsMet(std::span<const std::unique_ptr<ConditionObject>> conditions) {
    // An empty list counts as met. The pointers are dereferenced, so none may be null.
    return std::ranges::all_of(conditions, &ConditionObject::IsConditionMet);
}

double ConditionObject::NowTimestamp() {
    return CurrentTimeInSeconds();
}

std::string ConditionObject::NowTimestampText() {
    return ToText(NowTimestamp());
}

bool MemoryCondition::IsConditionMet() const {
    return Memory() && IsConditionMet(*Memory(), Key, conditionType, Value);
}

bool MemoryCondition::IsConditionMet(const CustomSerializedDictionary& memory, std::string_view key, ConditionType type,
                                     std::string_view value) {
    const std::string* stored = memory.Find(key);
    // The key must exist even for NotEquals: an absent value is not taken as a different one.
    return stored && Compare(*stored, type, value, &TryParseDouble);
}

bool MemoryCondition::Compare(std::string_view stored, ConditionType type, std::string_view value,
                              ParseDouble parseDouble) {
    // Both sides must parse as integers; otherwise the answer is false, whichever way the
    // comparison points.
    const auto asIntegers = [&](auto compare) {
        const auto left = TryParseInt(stored), right = TryParseInt(value);
        return left && right && compare(*left, *right);
    };
    // The deadline is the stored stamp plus the operand. For stamp 1000 and 60 seconds,
    // SecondsAfterTimestamp holds from 1060 on and MaxSecondsAfterTimestamp before 1060, so at any
    // moment exactly one of them holds.
    const auto nowAgainstDeadline = [&](auto compare) {
        const auto stamp = parseDouble(stored);
        const auto seconds = stamp ? parseDouble(value) : std::nullopt;
        return seconds && compare(NowTimestamp(), *stamp + *seconds);
    };
    switch (type) {
    // Compared as text, so "7" and "07" are not equal here, though the integer kinds may read them
    // alike.
    case ConditionType::Equals: return EqualsIgnoreCase(stored, value);
    case ConditionType::NotEquals: return !EqualsIgnoreCase(stored, value);
    case ConditionType::Less: return asIntegers(std::less{});
    case ConditionType::LessOrEquals: return asIntegers(std::less_equal{});
    case ConditionType::Greater: return asIntegers(std::greater{});
    case ConditionType::GreaterOrEquals: return asIntegers(std::greater_equal{});
    case ConditionType::SecondsAfterTimestamp: return nowAgainstDeadline(std::greater_equal{});
    case ConditionType::MaxSecondsAfterTimestamp: return nowAgainstDeadline(std::less{});
    }
    // Reached only by a number outside the enum; it is logged and counts as not met.
    LogError("Unknown condition type: {}", int(type));
    return false;
}

}  // namespace mg::core
