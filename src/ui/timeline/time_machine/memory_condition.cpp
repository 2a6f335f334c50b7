#include "ui/timeline/time_machine/memory_condition.hpp"

#include <algorithm>

#include "core/server_time.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::ui::time_machine {

MG_RECORD(ConditionObject);
MG_SUBRECORD(MemoryCondition, ConditionObject, Key, conditionType, Value);

namespace {

std::optional<double> TryParseDouble(std::string_view text) {
    const auto number = core::TryParseDouble(text);
    if (!number) {
        std::string pointed(text);
        std::ranges::replace(pointed, ',', '.');
        LogError("Can't parse double: value={} parsed value={}", text, pointed);
    }
    return number;
}

}  // namespace

bool ConditionObject::IsAllConditionsMet(std::span<const std::unique_ptr<ConditionObject>> conditions) {
    return std::ranges::all_of(conditions, [](const auto& condition) { return condition->IsConditionMet(); });
}

double ConditionObject::NowTimestamp() {
    return core::CurrentTimeInSeconds();
}

bool ConditionObject::IsConditionMet(const std::string* value1, ConditionType conditionType, std::string_view value2) {
    if (!value1) return conditionType == ConditionType::Always;

    const auto asIntegers = [&](auto compare) {
        const auto left = core::TryParseInt(*value1), right = core::TryParseInt(value2);
        return left && right && compare(*left, *right);
    };
    const auto nowAgainstDeadline = [&](auto compare) {
        const auto stamp = TryParseDouble(*value1);
        const auto seconds = stamp ? TryParseDouble(value2) : std::nullopt;
        return seconds && compare(NowTimestamp(), *stamp + *seconds);
    };
    switch (conditionType) {
    case ConditionType::Always: return true;
    case ConditionType::Never: return false;
    case ConditionType::Equals: return core::EqualsIgnoreCase(*value1, value2);
    case ConditionType::NotEquals: return !core::EqualsIgnoreCase(*value1, value2);
    case ConditionType::Less: return asIntegers(std::less{});
    case ConditionType::LessOrEquals: return asIntegers(std::less_equal{});
    case ConditionType::Greater: return asIntegers(std::greater{});
    case ConditionType::GreaterOrEquals: return asIntegers(std::greater_equal{});
    case ConditionType::SecondsAfterTimestamp: return nowAgainstDeadline(std::greater_equal{});
    case ConditionType::MaxSecondsAfterTimestamp: return nowAgainstDeadline(std::less{});
    }
    LogError("Unknown condition type: {}", int(conditionType));
    return false;
}

MemoryCondition MemoryCondition::Parse(std::string_view text) {
    const auto words = SplitList(text, ' ');
    MemoryCondition condition;
    if (words.size() >= 3) {
        condition.Key = words[0];
        condition.conditionType = ParseEnum<ConditionType>(words[1]);
        condition.Value = std::string(words[2].data(), words.back().data() + words.back().size());
    } else if (FindEnum<ConditionType>(Trim(text)) == ConditionType::Never) {
        condition.conditionType = ConditionType::Never;
    } else if (FindEnum<ConditionType>(Trim(text)) != ConditionType::Always) {
        ThrowExpected("'Key Type Value', Always or Never", text);
    }
    return condition;
}

bool MemoryCondition::IsConditionMet(const core::CustomSerializedDictionary* memory, std::string_view key,
                                     ConditionType conditionType, std::string_view value) {
    return ConditionObject::IsConditionMet(memory ? memory->Find(key) : nullptr, conditionType, value);
}

bool MemoryCondition::IsMetIn(TimeMachineMemory* memory) const {
    return IsConditionMet(memory ? &memory->Memory() : nullptr, Key, conditionType, Value);
}

}  // namespace mg::ui::time_machine
