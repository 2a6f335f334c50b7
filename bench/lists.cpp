// A frame of a recycling list that is scrolling, which should cost the same whatever its length.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_files.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg {
namespace {

// The row being recycled: an image 96 high, with the BenchRow component and the label that it
// fills.
constexpr const char* kRow = R"(
    <Image sprite="ui/plate" size="0 96">
      <BenchRow/>
      <Image name="Icon" sprite="ui/icon_trophy" anchor="left" pos="16 0" size="72"/>
      <Text name="Label" style="label" anchor="fill" margin="104 8 16 8" align="left"/>
    </Image>)";

class BenchRow : public Component, public ui::IScrollItem {
    void ScrollCellIndex(int index) override {
        // The number is padded to five digits, so index 7 gives "Player 00007" and the text keeps
        // its length at both list sizes.
        Object().FindInChildren<Text>()->SetText(fmt::format("Player {:05}", index));
    }
};

MG_COMPONENT(BenchRow, Component);

void ScrollingList(benchmark::State& state) {
    World world;
    Display display({.size = {1920, 1080}, .headless = true});
    DefineAsset("templates/bench_row.xml", kRow);
    auto& list = Template("kit/widgets/recycling_list").Instantiate<ui::ScrollList>();
    list.Object().size = {800, 1000};
    list.SetCellTemplate(Template("bench_row"));
    // The values are all zero, as a row reads only its index and the length alone matters.
    ui::ScrollListExtensions::UpdateData(list, std::vector<int>(std::size_t(state.range(0))));

    // To and fro over the last 80 rows, at a row in every third frame.
    const int last = list.totalCount - 10;
    // Starts at the far end, so the first leg has its full 80 rows: with 100 rows last is 90 and
    // the list runs between 10 and 90.
    list.ScrollToCell(last);
    int frame = 0;
    for (auto _ : state) {
        // At 60 steps a second, 2080 is 104 in three frames, so 80 rows take 240 frames. Frame 0
        // heads for last - 80, frame 240 for last, and frame 480 starts over.
        if (frame % 240 == 0) list.ScrollToCell(frame % 480 == 0 ? last - 80 : last, 2080);
        ++frame;
        world.Step(1 / 60.);
        display.Compose();
    }
    state.counters["cells"] = double(list.Object().FindAllInChildren<BenchRow>(Inactive::Include).size());
}
BENCHMARK(ScrollingList)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg
