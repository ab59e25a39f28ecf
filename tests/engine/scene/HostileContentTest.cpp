// Content a hostile or careless author might write: numbers that do not fit
// their field, values and trees nested far too deep. Each is one line naming
// the place, never a crash.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/graphics/PrimitiveType.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "support/TempContent.h"

namespace lf {

// Holds one field for each kind of value the cases try to overflow or mistype, so a case picks its
// conversion by naming a field.
class RangeProbe : public Behaviour {
public:
    // These names are the JSON keys and come back word for word in the expected errors.
    void Fields(FieldVisitor& f) override {
        f("_count", _count);
        f("_speed", _speed);
        f("_offset", _offset);
        f("_shape", _shape);
        f("_label", _label);
        f("_arg", _arg);
        f("_tint", _tint);
    }

private:
    int _count = 0;
    float _speed = 0;
    Vector3 _offset;
    PrimitiveType _shape = PrimitiveType::Box;
    std::string _label;
    OperationArg _arg;
    Color _tint;
};
LF_REGISTER_COMPONENT(RangeProbe);

namespace {

// Returns an empty string when n is zero or negative.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// One object "A" with `pose` members and a RangeProbe with `fields`.
std::string WithProbe(const std::string& fields, const std::string& pose = "") {
    // The pose text goes straight in front of "components", so it must end with its own comma. The
    // fields text gets a leading comma here, and only when it is not empty.
    return R"({"objects": [{"name": "A", )" + pose + R"("components": [{"type": "RangeProbe")" +
           (fields.empty() ? "" : ", " + fields) + "}]}]}";
}

// `levels` objects named N, each the only child of the one before.
std::string NestedChildren(int levels) {
    // The innermost object ends up with an empty children list. A level adds two open brackets,
    // one for the object and one for its list, on top of the two opened by the document.
    return R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", levels) +
           Repeat("]}", levels) + "]}";
}

// PROBE and DEEP_VALUE_PREFIX must stay above CASES: globals in one source file are initialised in
// order of definition, and the table is built from both.
const std::string PROBE = R"(object "A": component "RangeProbe": )";
// Leaves five brackets open, so a value may add 251 more before passing 256. The 252nd is the one
// refused, hence the size plus 252 in the expected byte.
const std::string DEEP_VALUE_PREFIX =
    R"({"objects": [{"name": "A", "components": [{"type": "RangeProbe", "_label": )";

struct Case {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string text;
    std::string error;  // after "<file>: "
};

// GoogleTest calls this to describe a parameter. Printing the name keeps texts of up to 200000
// brackets out of the output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The numbers are picked to look valid after a careless conversion: 4294967297 is 2^32 + 1 and
// would wrap to layer 1, and 4294967296 would wrap to enum value 0. 1e39 fits a double but exceeds
// the largest float, about 3.4e38. 2^64 does not fit a 64-bit integer, so it is quoted back as a
// double. Quoted values are cut to 57 characters before the dots, which for a text is its opening
// quote and 56 letters.
const std::vector<Case> CASES = {
    {"NumberBeyondADouble", WithProbe(R"("_speed": 1e999)"), "a number is too large"},
    {"LayerBeyond32Bits", WithProbe("", R"("layer": 4294967297, )"),
     R"(object "A": field "layer": number out of range 0..31: 4294967297)"},
    {"NegativeLayer", WithProbe("", R"("layer": -1, )"),
     R"(object "A": field "layer": number out of range 0..31: -1)"},
    {"EnumPastItsNames", WithProbe(R"("_shape": 9)"),
     PROBE + R"(field "_shape": number out of range 0..8: 9)"},
    {"EnumBeyond32Bits", WithProbe(R"("_shape": 4294967296)"),
     PROBE + R"(field "_shape": number out of range 0..8: 4294967296)"},
    {"FloatBeyondAFloat", WithProbe(R"("_speed": 1e39)"),
     PROBE + R"(field "_speed": number out of range for a 32-bit float: 1e+39)"},
    {"PositionBeyondAFloat", WithProbe("", R"("position": [0, -1e39, 0], )"),
     R"(object "A": field "position": number out of range for a 32-bit float: -1e+39)"},
    {"VectorFieldBeyondAFloat", WithProbe(R"("_offset": [3.5e38, 0, 0])"),
     PROBE + R"(field "_offset": number out of range for a 32-bit float: 3.5e+38)"},
    {"ColourBeyondAFloat", WithProbe(R"("_tint": [1e300, 0, 0])"),
     PROBE + R"(field "_tint": number out of range for a 32-bit float: 1e+300)"},
    {"ArgumentBeyondAFloat", WithProbe(R"("_arg": -1e39)"),
     PROBE + R"(field "_arg": number out of range for a 32-bit float: -1e+39)"},
    {"IntGiven1e10", WithProbe(R"("_count": 1e10)"),
     PROBE + R"(field "_count": number out of range -2147483648..2147483647: 10000000000.0)"},
    {"IntBeyond64Bits", WithProbe(R"("_count": 18446744073709551616)"),
     PROBE +
         R"(field "_count": number out of range -2147483648..2147483647: 1.8446744073709552e+19)"},
    {"IntGivenAFraction", WithProbe(R"("_count": 2.5)"),
     PROBE + R"(field "_count": expected a whole number, got 2.5)"},
    {"DeepValueIsQuotedShort", WithProbe(R"("_label": )" + Repeat("[", 200) + Repeat("]", 200)),
     PROBE + R"(field "_label": expected a text, got )" + Repeat("[", 57) + "..."},
    {"LongTextIsQuotedShort", WithProbe(R"("_count": ")" + std::string(100000, 'x') + R"(")"),
     PROBE + R"(field "_count": expected a whole number, got ")" + std::string(56, 'x') + "..."},
    {"ValueNested100000Deep",
     DEEP_VALUE_PREFIX + Repeat("[", 100000) + Repeat("]", 100000) + "}]}]}",
     "nested deeper than 256 levels at byte " + std::to_string(DEEP_VALUE_PREFIX.size() + 252)},
    // The 257th bracket opens the 128th object, after 13 bytes and 127 levels of 27.
    {"Children10000Deep", NestedChildren(10000),
     "nested deeper than 256 levels at byte " + std::to_string(13 + 127 * 27 + 1)},
    {"Children70Deep", NestedChildren(70), R"(object "N": objects nested deeper than 64 levels)"},
};

// Gives a test its own content folder and an engine rooted in it. The engine is declared after the
// folder object, so it is destroyed first.
class HostileContentTest : public ::testing::TestWithParam<Case> {
protected:
    test::TempContent content;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        engine = std::make_unique<Engine>(EngineOptions{content.Root(), 1, false});
    }
    // Builds the full path the way error messages spell it.
    std::string File(const std::string& relative) const { return content.Root() + "/" + relative; }
    // Returns the loader's error, or an empty string on success, so one comparison covers both
    // outcomes. Repeated calls overwrite the same scene file.
    std::string LoadError(const std::string& text) {
        content.Write("scenes/x.json", text);
        auto scene = SceneLoader(*engine).LoadScene("scenes/x.json");
        return scene ? "" : scene.Error();
    }
};

TEST_P(HostileContentTest, FailsWithOneLineNamingThePlace) {
    const std::string error = LoadError(GetParam().text);
    // Compares the whole message, so a change of wording, path or number format fails here.
    EXPECT_EQ(error, File("scenes/x.json") + ": " + GetParam().error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileContentTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using HostileTemplateTest = HostileContentTest;

// The cap is inclusive: exactly this many levels load, while the 70 levels of Children70Deep are
// refused. The alias gives these plain tests a suite name of their own; they must not call
// GetParam, which needs a TEST_P.
TEST_F(HostileTemplateTest, TheDeepestAllowedTreeLoads) {
    EXPECT_EQ(LoadError(NestedChildren(ObjectBuilder::MAX_OBJECT_DEPTH)), "");
}

TEST_F(HostileTemplateTest, APlacedTemplateMayNotMakeTheTreeTooDeep) {
    // 40 levels of template under 30 levels of scene: each fits, the sum does not.
    content.Write("templates/tall.json", Repeat(R"({"name": "T", "children": [)", 39) +
                                             R"({"name": "T"})" + Repeat("]}", 39));
    // The template is 39 wrappers and a leaf, so 40 levels, and 30 + 40 = 70 passes the limit of
    // 64. The error names the placing object P, not the template's T.
    const std::string placed = R"({"name": "P", "template": "templates/tall.json"})";
    EXPECT_EQ(LoadError(R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", 30) + placed +
                        Repeat("]}", 30) + "]}"),
              File("scenes/x.json") + R"(: object "P": objects nested deeper than 64 levels)");
    // Placed at the root the same template loads, which shows that the sum was refused and not the
    // template.
    EXPECT_EQ(LoadError(R"({"objects": [)" + placed + "]}"), "");
}

TEST_F(HostileTemplateTest, TemplatesPlacingTemplatesStopAtTheNestingCap) {
    // Goes past the cap but stays finite and well under 64 objects deep, so the file nesting limit
    // is what stops it.
    const int chain = static_cast<int>(AssetLibrary::MAX_FILE_NESTING) + 4;
    for (int i = 0; i < chain; ++i)
        content.Write("templates/t" + std::to_string(i) + ".json",
                      R"({"name": "T", "children": [{"template": "templates/t)" +
                          std::to_string(i + 1) + R"(.json"}]})");
    // Closes the chain with a file that places nothing.
    content.Write("templates/t" + std::to_string(chain) + ".json", R"({"name": "End"})");
    const std::string error = LoadError(R"({"objects": [{"template": "templates/t0.json"}]})");
    // Searches for the reason alone, leaving the place where the chain was cut out of the check.
    EXPECT_NE(error.find("files refer to files more than 16 deep"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(BuildListTest, AnEmptyListIsSaidInOneLine) {
    test::TempContent content;
    content.Write("build.json", R"({"scenes": []})");
    Engine engine(EngineOptions{content.Root(), 1, false});
    // An empty list is not fatal: the engine still starts, reports zero scenes and logs the
    // reason.
    EXPECT_EQ(engine.Get<SceneManager>().SceneCountInBuildSettings(), 0);
    EXPECT_TRUE(engine.GetLog().Contains(content.Root() +
                                         "/build.json: the build list names no scene to open"));
}

TEST(ContentFileTest, ADeviceIsReadOnlyUpToTheCap) {
    // This device yields zero bytes without end, so the cap has to be applied while reading;
    // waiting for the end of the file would not return.
    auto json = ReadJsonFile("/dev/zero");
    ASSERT_FALSE(json);
    EXPECT_EQ(json.Error(), "/dev/zero: larger than 16 MiB");
}

}  // namespace
}  // namespace lf
