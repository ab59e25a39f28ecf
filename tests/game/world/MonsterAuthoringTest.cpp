/*
 * Checks that a monster template with a piece left out is reported in the log and does not keep
 * the level from opening. Each case cuts one stretch of text from a complete template, writes the
 * rest to the test content and opens a level with that monster and a plain object after it. The
 * test then looks through the log for a line that names the object, the component and the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/MonsterFixture.h"

namespace lf {
namespace {

// The ground monster as a template with one piece left out, placed in a level.
struct AuthoringCase {
    // Becomes the test's name as it is, so only letters, digits and underscores will do.
    std::string name;
    std::string cut;       // the text taken out of the full template
    std::string expected;  // the reported line names object, component and field
};

void PrintTo(const AuthoringCase& c, std::ostream* os) { *os << c.name; }

// The complete monster; each case removes one piece of it. The cuts are matched letter for letter,
// line breaks and indents included, so a change in the layout here has to be made in the cases as
// well.
const char* const MONSTER_TEMPLATE = R"({"id": "godzilla", "name": "Godzilla",
 "components": [
   {"type": "Godzilla", "_health": 100, "_model": {"object": "model"},
    "_targetDiePoint": {"object": "die_point"},
    "_weapon": {"object": "fire", "component": "PowerWeapon"}},
   {"type": "Animator", "controller": {"asset": "animators/godzilla"}},
   {"type": "MonsterAnimations"}],
 "children": [
   {"id": "model", "name": "Model"},
   {"id": "die_point", "name": "DiePoint"},
   {"id": "fire", "name": "Fire", "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "PowerWeapon", "_godzilla": {"object": "godzilla", "component": "Godzilla"},
       "_fireEffect": {"object": "fire", "component": "ParticleEffect"}},
      {"type": "ParticleEffect"}]}]})";

// MonsterFixture is a test fixture already, so WithParamInterface adds the parameter without a
// second Test base.
class MonsterAuthoringTest : public test::MonsterFixture,
                             public ::testing::WithParamInterface<AuthoringCase> {};

TEST_P(MonsterAuthoringTest, AMissingPieceIsReportedInOneLineAndTheLevelOpens) {
    std::string text = MONSTER_TEMPLATE;
    const std::string& cut = GetParam().cut;
    // Guards the cut: if the text no longer matches the template, the case stops here and does not
    // go on with a template that has nothing missing.
    ASSERT_NE(text.find(cut), std::string::npos);
    text.erase(text.find(cut), cut.size());
    content.Write("templates/monster.json", text);
    // The second object stands after the monster on purpose. Finding it shows that loading went on
    // past the incomplete one.
    Open(R"({"objects": [{"id": "monster", "template": "templates/monster.json"},
                        {"id": "after", "name": "After"}]})");
    ASSERT_NE(engine->ActiveScene(), nullptr);
    EXPECT_NE(engine->ActiveScene()->Find("After"), nullptr);
    // Gives the components a few ticks to run, so a report made only after loading is in the log
    // as well.
    Ticks(3);

    // Holds the last log line with the expected text, or stays empty if there is none. An empty
    // line also fails the next check, as it can't contain the scene's path, and the whole log is
    // printed with the failure.
    std::string line;
    for (const auto& l : engine->GetLog().Lines())
        if (l.find(GetParam().expected) != std::string::npos) line = l;
    EXPECT_NE(line.find("scenes/test.json"), std::string::npos) << LogText();
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

// Each cut takes a comma along with it, before or after the piece, so the template stays valid
// JSON and the case tests a missing field, not a parse error. The object is reported by its name
// and path in the template, such as "Godzilla/Fire", not by the id "monster" it has in the level.
INSTANTIATE_TEST_SUITE_P(
    Pieces, MonsterAuthoringTest,
    ::testing::Values(
        AuthoringCase{"NoHealth", R"("_health": 100,)",
                      R"(object "Godzilla": component "Godzilla": field "_health")"},
        AuthoringCase{"NoWeapon", R"(,
    "_weapon": {"object": "fire", "component": "PowerWeapon"})",
                      R"(object "Godzilla": component "Godzilla": field "_weapon")"},
        AuthoringCase{"NoAnimator", R"(
   {"type": "Animator", "controller": {"asset": "animators/godzilla"}},)",
                      R"(object "Godzilla": component "MonsterAnimations": no Animator)"},
        AuthoringCase{"NoController", R"(, "controller": {"asset": "animators/godzilla"})",
                      R"(object "Godzilla": component "MonsterAnimations": Animator field "controller")"},
        AuthoringCase{"NoFireEffect", R"(,
       "_fireEffect": {"object": "fire", "component": "ParticleEffect"})",
                      R"(object "Godzilla/Fire": component "PowerWeapon": field "_fireEffect")"}),
    [](const ::testing::TestParamInfo<AuthoringCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lf
