/*
 * Builds objects from XML templates and checks that fields, references, event bindings, includes
 * and layout come out as written. The components and records declared here exist to offer one
 * field of each kind to the reader; their macros register the names that templates may use. Make
 * loads a text and returns its root object, whose components are then read directly. Templates
 * used by other templates must be defined through DefineAsset before Make runs.
 */
#include "engine/assets/data_asset.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/world_fixture.hpp"

// Two features' classes of one name.
namespace mg::fair {
struct Stand : Component {
    int price = 0;
};
MG_COMPONENT(Stand, Component, price);
}  // namespace mg::fair

namespace mg::market {
struct Stand : Component {
    int price = 0;
};
MG_COMPONENT(Stand, Component, price);
}  // namespace mg::market

namespace mg {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Cross is 7 and not 1, so a reader that stored a name's position in place of its value would fail
// the tests.
enum class Mood { Calm, Cross = 7 };

struct Prize {
    std::string label;
    Handle<SceneObject> icon;
    Event<> onWon;
};
MG_RECORD(Prize, label, icon, onWon);

// Needs a virtual function: the list owns tricks through base pointers, and the test finds the
// real type with dynamic_cast.
struct Trick {
    virtual ~Trick() = default;
};
struct Juggle : Trick {
    int balls = 0;
};
MG_SUBRECORD(Juggle, Trick, balls);

struct Booth : Component {
    void Note(std::string text) { notes.push_back(std::move(text)); }
    void Count(int value) { Note(std::to_string(value)); }
    void Ring() { Note("ring"); }
    int Secret() const { return _secret; }

    Mood mood = Mood::Calm;
    Color tint;
    Curve curve;
    std::vector<float> weights;
    std::map<Mood, std::string> words;
    std::vector<Prize> prizes;
    std::vector<std::unique_ptr<Trick>> tricks;
    DataAsset<Juggle> shared;
    Handle<Booth> neighbour;
    Template spawn;
    Event<int> OnScore;
    std::vector<std::string> notes;

private:
    // Templates write this private field as "secret", without the underscore, just as OnScore is
    // written "onScore".
    int _secret = 0;
};
MG_COMPONENT(Booth, Component, mood, tint, curve, weights, words, prizes, tricks, shared, neighbour, spawn, OnScore,
             _secret, Note, Count, Ring);

// A component whose name begins with a small letter, as a few tools' do.
struct little_booth : Component {
    int size = 0;
};
MG_COMPONENT(little_booth, Component, size);

using Templates = WorldTest;

TEST_F(Templates, SetEveryKindOfField) {
    DefineAsset("act.xml", R"(<Juggle balls="9"/>)");
    // List entries can be written by record type, as Prize, or by field name, as prizes. Juggle
    // finds its way into tricks because it is registered as a kind of Trick. Next is named before
    // it is declared, so references can be resolved only once the whole tree exists.
    const auto& booth = Make(R"(
        <Object>
          <Booth mood="cross" tint="#ff000080" curve="0: 1; 2: 3" weights="1, 2.5" words="Cross = grr" secret="4"
                 shared="act" neighbour="Next" enabled="false">
            <Prize label="bear" icon="Next"/><prizes label="fish"/><Juggle balls="3"/>
          </Booth>
          <Object name="Row"><Booth name="Next" shared="act"/></Object>
        </Object>)")
                            .Get<Booth>();

    EXPECT_EQ(booth.mood, Mood::Cross);
    EXPECT_EQ(booth.tint, (Color{1, 0, 0, 128 / 255.f}));
    // Time 1 is midway between the keys 0: 1 and 2: 3.
    EXPECT_EQ(booth.curve.Evaluate(1), 2);
    EXPECT_THAT(booth.weights, ElementsAre(1, 2.5));
    EXPECT_EQ(booth.words.at(Mood::Cross), "grr");
    EXPECT_EQ(booth.Secret(), 4);
    EXPECT_FALSE(booth.Enabled());
    ASSERT_EQ(booth.prizes.size(), 2);
    EXPECT_EQ(booth.prizes[0].icon, booth.Object().FindChild("Next"));
    EXPECT_EQ(dynamic_cast<Juggle&>(*booth.tricks.at(0)).balls, 3);
    EXPECT_EQ(booth.shared->balls, 9);
    EXPECT_EQ(booth.shared, booth.neighbour->shared);
}

TEST_F(Templates, AComponentNamedWithASmallLetterIsNoField) {
    // Inside a component a small-letter tag such as prizes means a field, so a component of that
    // style must be recognised by its registered name.
    const auto& object = Make(R"(<Object><little_booth size="2"/><Booth><prizes label="fish"/></Booth></Object>)");
    EXPECT_EQ(object.Get<little_booth>().size, 2);
    EXPECT_EQ(object.Get<Booth>().prizes.size(), 1);
}

TEST_F(Templates, ClassesOfOneNameAreToldApartByTheirFeature) {
    // The last part of the namespace tells the two apart, either in the tag or in the class
    // attribute. The bare name is refused with both candidates listed.
    const auto& object = Make(R"(<Object><fair.Stand price="2"/><Component class="market.Stand" price="3"/></Object>)");
    EXPECT_EQ(object.Get<fair::Stand>().price, 2);
    EXPECT_EQ(object.Get<market::Stand>().price, 3);
    EXPECT_THAT([&] { Make("<Object><Stand/></Object>"); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(HasSubstr("named Stand"), HasSubstr("fair.Stand"), HasSubstr("market.Stand"))));
}

TEST_F(Templates, AClonesReferencesAndBindingsLeadIntoTheClone) {
    // Five kinds of binding: Count takes the raised number, Note a fixed text, Ring has no target
    // and so means Inner itself, SetActive reaches an object, and Top.secret stores the number in
    // a field.
    auto& original = Make(R"xml(
        <Booth name="Top" neighbour="Inner">
          <Booth name="Inner" onScore="Top.Count; Top.Note(hi); Ring; Lamp.SetActive(false); Top.secret"/>
          <Object name="Lamp"/>
        </Booth>)xml");
    auto& copy = Clone(original, nullptr);

    // Raised through the clone's own reference. If that still led to the original, the notes would
    // land there and the checks on the original would fail.
    copy.Get<Booth>().neighbour->OnScore.Raise(5);

    EXPECT_THAT(copy.Get<Booth>().notes, ElementsAre("5", "hi"));
    EXPECT_THAT(copy.Get<Booth>().neighbour->notes, ElementsAre("ring"));
    EXPECT_EQ(copy.Get<Booth>().Secret(), 5);
    EXPECT_FALSE(copy.FindChild("Lamp")->Active());
    EXPECT_TRUE(original.Get<Booth>().notes.empty());
    EXPECT_TRUE(original.FindChild("Lamp")->Active());
}

TEST_F(Templates, AnIncludeTakesParametersEditsAndContent) {
    // Params gives the defaults for $level and $onScore, and Slot marks where the user's content
    // goes: between Back and Front.
    DefineAsset("templates/frame.xml", R"(
        <Booth size="10" secret="$level" onScore="$onScore">
          <Params level="1" onScore=""/>
          <Object name="Body"><Object name="Back"/><Slot/><Booth name="Front" mood="calm"/></Object>
        </Booth>)");
    // Level is a parameter, while size and tint are none and so change the root itself. The nested
    // frame A does not inherit level 3 and keeps the default 1.
    auto& frame = Make(R"(
        <Use template="frame" name="Mine" level="3" size="20 30" tint="black">
          <Edit name="Front" mood="cross" pos="1 2"/>
          <Use template="frame" name="A"/><Object name="B"/>
        </Use>)");

    EXPECT_EQ(frame.Size(), Vec2(20, 30));
    EXPECT_EQ(frame.Get<Booth>().Secret(), 3);
    EXPECT_EQ(frame.Get<Booth>().tint.r, 0);
    std::vector<std::string> names;
    for (SceneObject* child : frame.Child(0).Children()) names.push_back(child->name);
    EXPECT_THAT(names, ElementsAre("Back", "A", "B", "Front"));
    EXPECT_EQ(frame.FindChild("Front")->Get<Booth>().mood, Mood::Cross);
    EXPECT_EQ(frame.FindChild("A")->Get<Booth>().Secret(), 1);
}

TEST_F(Templates, AnchorsAndMarginsFollowTheParent) {
    auto& panel = Make(R"(
        <Object size="400 200">
          <Object name="Corner" anchor="top-right" pos="-10 -20" size="40"/>
          <Object name="Bar" anchor="fill-bottom" size="0 50" margin="10 0 30 0" active="false"/>
        </Object>)");
    // Resized after loading, so the bounds must follow the new width. The right edge is now at 300
    // and the top at 100: Corner ends at 290 and 80, and Bar runs from -300 + 10 to 300 - 30,
    // though it is inactive.
    panel.size.x = 600;

    EXPECT_EQ(panel.FindChild("Corner")->WorldBounds(), (Rect{{250, 40}, {290, 80}}));
    EXPECT_EQ(panel.FindChild("Bar")->WorldBounds(), (Rect{{-290, -100}, {270, -50}}));
}

TEST_F(Templates, AFaultIsReportedWithItsFileAndLine) {
    DefineAsset("templates/loop.xml", "<Object>\n<Use template='loop'/></Object>");
    const std::pair<std::string, std::string> faults[] = {
        {"<Stall/>", "no component 'Stall'"},
        {"<Booth moood='calm'/>", "no field 'moood'"},
        {"<Booth name='B' moood='calm'/>", "field 'moood'"},
        {"<Booth mood='glad'/>", "one of Calm Cross"},
        {"<Booth secret='1,5'/>", "a whole number"},
        {"<Booth onScore='Missing'/>", "no handler 'Missing'"},
        {"<Booth onScore='Note'/>", "other arguments"},
        {"<Booth neighbour='Nobody'/>", "no object 'Nobody'"},
        {"<Booth neighbour='A'/><Object name='A'/>", "'A' has no Booth"},
        {"<Booth neighbour='A'/><Booth name='A'/><Booth name='A'/>", "could be"},
        {"<Booth spawn='../../secret'/>", "the key of a template"},
        {"<Image sprite='ui/no_such_picture'/>", "unknown sprite \"ui/no_such_picture\""},
        {"<Booth style='plaid'/>", "no style 'plaid'"},
        {"<Booth secret='$x'/>", "no parameter 'x'"},
        {"<Use template='nothing'/>", "no template 'nothing'"},
        {"<Use template='loop'/>", "includes itself"},
        {"<Booth", ""},
    };
    for (const auto& [line, message] : faults) {
        EXPECT_THAT([&] { Make("<Object>\n" + line + "</Object>"); },
                    testing::ThrowsMessage<AssetError>(testing::AllOf(HasSubstr(".xml:2: "), HasSubstr(message))))
            << line;
    }
    // A refused template must leave no half-built objects in the world.
    EXPECT_EQ(world.Root().ChildCount(), 0);
}

}  // namespace
}  // namespace mg
