/*
 * Pins down the edge cases of the core containers and helpers: queues and stacks, comparers,
 * weighted picks, the observed dictionary, conditions on remembered values, server time, table
 * parameters and scene children. Most tests build a small value in place, call a helper and
 * compare the whole result, so that order and ties count too. The time tests set or step the
 * world's clock, and those that need a scene make it from markup.
 */
#include <locale>

#include "core/collections/custom_serialized_dictionary.hpp"
#include "core/collections/editable_queue.hpp"
#include "core/collections/extensions.hpp"
#include "core/conditions/memory_condition.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/server_time.hpp"
#include "core/table_profile_helper.hpp"
#include "engine/async/clock.hpp"
#include "engine/world_fixture.hpp"
#include "protocol/table/table.hpp"

namespace mg::core {
namespace {

using testing::ElementsAre;
using Collections = WorldTest;

TEST_F(Collections, ReadingPastTheEndGivesTheDefaultButANegativeIndexThrows) {
    EditableQueue<int> queue;
    queue.Enqueue({7, 8, 7});
    // Takes away the first of the two sevens and leaves the other at the end.
    EXPECT_TRUE(queue.Remove(7));
    EXPECT_THAT(queue.ToList(), ElementsAre(8, 7));
    EXPECT_EQ(queue.Get(2), 0);
    EXPECT_THROW(queue.Get(-1), std::out_of_range);
    EXPECT_THROW(queue.RemoveAt(2), std::out_of_range);

    EditableStack<int> stack;
    stack.Push(1);
    stack.Push(2);
    // Elements in braces are evaluated from left to right, so these are three pops in turn. The
    // third meets an empty stack and gives the default 0.
    EXPECT_THAT((std::array{stack.Pop(), stack.Pop(), stack.Pop()}), ElementsAre(2, 1, 0));
}

TEST_F(Collections, AnOrderedQueueKeepsEqualItemsInTheirOrderOfArrival) {
    // Ranks by place in the list: b before a, and whatever is not listed after both.
    const OrderedComparer<char> initials({'b', 'a'});
    // The factor 7 shows that a comparer's result counts by its sign, not its size. The second
    // key, the length, is descending and decides only where the initials tie: "aaa" goes before
    // "a". "z1" and "y2" tie in both and keep their order of arrival.
    OrderedEditableQueue<std::string> queue(
        MultiComparer<std::string>::Builder()
            .Add([&](const std::string& x, const std::string& y) { return 7 * initials(x[0], y[0]); })
            .Add(&std::string::size, true)
            .Build());
    for (const auto word : {"z1", "a", "y2", "b", "aaa"}) queue.Enqueue(word);

    EXPECT_THAT(queue.ToList(), ElementsAre("b", "aaa", "a", "z1", "y2"));
    // Here the unlisted 5 goes before the listed 1, hence -1.
    EXPECT_EQ(OrderedComparer<int>::Builder().Add(1).SetOtherFirst().Build().Compare(5, 1), -1);
    EXPECT_THROW(OrderedComparer<int>({1, 1}), std::invalid_argument);
}

TEST_F(Collections, TiesGoToTheLastAndSuccessorsWrapAround) {
    std::vector<int> list{13, 25, 35, 43};
    // The last digits are 3, 5, 5, 3: 25 and 35 tie for the maximum, 13 and 43 for the minimum,
    // and the later one wins.
    EXPECT_EQ(GetMax(list, [](int n) { return n % 10; }), 35);
    EXPECT_EQ(GetMin(list, [](int n) { return n % 10; }), 43);
    // The successor of the last item is the first, and so is that of the absent 99.
    EXPECT_THAT((std::array{Next(list, 25), Next(list, 43), Next(list, 99)}), ElementsAre(35, 13, 13));
    // The 1 is added once; 13 and the second 1 are skipped, which makes the result false. An empty
    // range gives false as well.
    EXPECT_FALSE(AddRangeExclusive(list, {1, 13, 1}));
    EXPECT_FALSE(AddRangeExclusive(list, {}));
    EXPECT_THAT(list, ElementsAre(13, 25, 35, 43, 1));
}

TEST_F(Collections, AWeightedPickFollowsTheWeightsAndNeverTakesAZero) {
    Random::Current().Seed(1);
    std::array<int, 3> picks{};
    for (int i = 0; i < 1000; ++i) ++picks[GetRandomWeightedIndex(std::array{0.f, 1.f, 3.f})];
    EXPECT_EQ(picks[0], 0);
    // The weights add up to 4, so the last index is expected in 3/4 of 1000 picks. The seed keeps
    // the count the same on each run.
    EXPECT_NEAR(picks[2], 750, 50);
    EXPECT_THROW(GetRandom(std::vector{1, 2}, std::array{1.f}), std::invalid_argument);
}

TEST_F(Collections, TheDictionaryAnnouncesASetAfterwardsAndTheRestBeforehand) {
    CustomSerializedDictionary memory;
    std::vector<std::size_t> sizes;
    const auto listening = memory.OnDictionaryChanged.Subscribe([&] { sizes.push_back(memory.All().size()); });
    memory.Set("a", "1");
    memory.Add("b", "2");
    memory.Remove("a");
    memory.Clear();
    memory.Clear();
    // Set is heard with "a" already in (1), Add before "b" is in (1), Remove while both are there
    // (2) and Clear with "b" still there (1). Clearing the empty dictionary announces nothing.
    EXPECT_THAT(sizes, ElementsAre(1, 1, 2, 1));
}

using Conditions = WorldTest;

TEST_F(Conditions, CompareTheMemoryAsTextNumberOrTimestamp) {
    CustomSerializedDictionary memory;
    // A stamp stored with a decimal comma must still be read as a time.
    std::string withComma = ConditionObject::NowTimestampText();
    std::ranges::replace(withComma, '.', ',');
    memory.Load({{"level", "5"}, {"flag", "True"}, {"at", ConditionObject::NowTimestampText()}, {"old", withComma}});
    world.Step(20);

    using enum ConditionType;
    // Order is compared by number, even with a blank and a sign in front, but equality by text
    // without regard to case. So "05" does not equal "5", and "5.0" fails GreaterOrEquals, being
    // neither greater nor the same text. An absent key fails even NotEquals.
    const std::tuple<std::string, ConditionType, std::string, bool> cases[] = {
        {"level", Less, " +10", true},
        {"level", LessOrEquals, "5", true},
        {"level", Greater, "5", false},
        {"level", Equals, "05", false},
        {"level", GreaterOrEquals, "5.0", false},
        {"flag", Equals, "true", true},
        {"absent", NotEquals, "x", false},
        {"at", SecondsAfterTimestamp, "19.5", true},
        {"at", MaxSecondsAfterTimestamp, "19.5", false},
        {"old", MaxSecondsAfterTimestamp, "20.5", true},
        {"flag", SecondsAfterTimestamp, "1", false},
    };
    for (const auto& [key, type, value, met] : cases) {
        EXPECT_EQ(MemoryCondition::IsConditionMet(memory, key, type, value), met) << key << ' ' << value;
    }
}

TEST_F(Conditions, AStampIsWrittenWithAPointWhateverTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns the new facet and deletes it. The old global locale is put back before the
    // checks, so that a failure cannot leave commas to later tests.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // One and a half seconds, so the stamp has a fraction to separate.
    Clock::Current().SetUtcNow(Clock::UtcTime(std::chrono::milliseconds(1500)));
    const std::string stamp = ConditionObject::NowTimestampText();
    std::locale::global(before);
    EXPECT_EQ(stamp.find(','), stamp.npos) << stamp;
    EXPECT_NE(stamp.find('.'), stamp.npos) << stamp;
}

using ServerTime = WorldTest;

TEST_F(ServerTime, DatesAndStampsFollowTheLocalZone) {
    Clock::Current().SetUtcNow({});
    Clock::Current().SetUtcOffset(std::chrono::hours(-3));
    EXPECT_EQ(CurrentTimeInSeconds(), -10800);
    // Three hours behind UTC, the epoch falls at 21:00 on the day before.
    EXPECT_EQ(DateSimpleFromTimestamp(0), "31.12.1969");
}

TEST(TableProfile, AParameterOfTheWrongTypeHidesALaterOneOfTheSameName) {
    using namespace protocol::parameter;
    const TableProfileHelper::Parameters parameters = {
        {.name = "movetime", .value = TypeValue{.intVal = 5}, .type = ParamType::INT},
        {.name = "movetime", .value = TypeValue{.longVal = 9}, .type = ParamType::LONG},
        {.name = "auto", .type = ParamType::BOOLEAN}};
    const protocol::table::Profile profile;

    EXPECT_EQ(TableProfileHelper::GetIntegerParameter(parameters, "movetime"), 5);
    // The search stops at the first "movetime", which is an INT, and gives 0 instead of going on
    // to the 9.
    EXPECT_EQ(TableProfileHelper::GetLongParameter(parameters, "movetime"), 0);
    EXPECT_TRUE(TableProfileHelper::GetBoolValue(parameters, "auto", true));
    EXPECT_EQ(TableProfileHelper::GetGameType(&profile), std::nullopt);
}

using Containers = WorldTest;

TEST_F(Containers, ClearingKeepsFixedChildrenAndExclusiveActivityFlipsSiblings) {
    auto& list = Make(R"(<Object name="List"><UndestroyableTransform name="Header"/><Object name="Row"/></Object>)");
    // Activating Row switches its sibling Header off. Clear then removes Row but leaves Header,
    // still inactive, as the last check but one shows.
    SetActiveExclusive(list.Child(1), true);
    SetActiveExclusive(list, true);
    Clear(list);

    ASSERT_EQ(list.ChildCount(), 1);
    EXPECT_FALSE(list.Child(0).Active());
    EXPECT_EQ(ScenePath(list.Child(0)), R"(ScenePath (""):  root->List->Header)");
}

}  // namespace
}  // namespace mg::core
