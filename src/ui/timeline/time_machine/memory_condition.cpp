/*
 * Answers whether a text stored under a key meets an expectation. The overloads of IsConditionMet
 * lead from a key to its stored text and then to one function, which settles Always, Never and
 * absent texts itself and leaves the comparisons to the tutorials' code. Timelines come in through
 * IsMetIn with the memory of the player at hand, so the shared condition is never changed.
 */
#include "ui/timeline/time_machine/memory_condition.hpp"

#include <algorithm>

#include "core/conditions/memory_condition.hpp"
#include "core/server_time.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::ui::time_machine {

MG_RECORD(ConditionObject);
MG_SUBRECORD(MemoryCondition, ConditionObject, Key, conditionType, Value);

namespace {

// Adds only a log entry to the core parser. The text with points for commas appears in that entry
// and is not parsed again, so a rejected text stays without a number.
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
    // An empty list counts as met. The entries must not be null.
    return std::ranges::all_of(conditions, [](const auto& condition) { return condition->IsConditionMet(); });
}

double ConditionObject::NowTimestamp() {
    return core::CurrentTimeInSeconds();
}

bool ConditionObject::IsConditionMet(const std::string* value1, ConditionType conditionType, std::string_view value2) {
    // Always must come before the null test, or it would fail for an absent key.
    if (conditionType == ConditionType::Always) return true;
    if (!value1 || conditionType == ConditionType::Never) return false;
    // Past Always and Never come the tutorials' comparisons, in their order.
    static_assert(int(ConditionType::MaxSecondsAfterTimestamp) - int(ConditionType::Equals) ==
                  int(core::ConditionType::MaxSecondsAfterTimestamp));
    // Equals is 2 here and 0 there, so Less goes from 4 to 2 and MaxSecondsAfterTimestamp from 9
    // to 7. A number outside the enum, such as 12, gives 10 and is refused below.
    const int shared = int(conditionType) - int(ConditionType::Equals);
    if (shared < 0 || shared > int(core::ConditionType::MaxSecondsAfterTimestamp)) {
        LogError("Unknown condition type: {}", int(conditionType));
        return false;
    }
    return core::MemoryCondition::Compare(*value1, core::ConditionType(shared), value2, &TryParseDouble);
}

MemoryCondition MemoryCondition::Parse(std::string_view text) {
    const auto words = SplitList(text, ' ');
    MemoryCondition condition;
    if (words.size() >= 3) {
        condition.Key = words[0];
        condition.conditionType = ParseEnum<ConditionType>(words[1]);
        // Runs from the third word to the end of the last, which keeps the spaces between: "Title
        // Equals New level" gives the value "New level". The words must therefore be views into
        // the one text.
        condition.Value = std::string(words[2].data(), words.back().data() + words.back().size());
    } else if (FindEnum<ConditionType>(Trim(text)) == ConditionType::Never) {
        condition.conditionType = ConditionType::Never;
    } else if (FindEnum<ConditionType>(Trim(text)) != ConditionType::Always) {
        // Always passes with the default type. Two words, such as "Title Equals", end up here.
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
