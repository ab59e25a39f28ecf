/*
 * Loads scenes from JSON written into a temporary folder and checks the objects, field values and
 * references that come out, or the exact error line. LoaderProbe is the component under test
 * throughout: its fields take the values from the files, and its lifecycle hooks record their
 * order. The tests build up from a single scene to templates with overrides, then to levels laid
 * over a base scene, and end with SceneManager switching scenes between frames. Most tests inspect
 * the loaded scene directly; the template test first makes it the active one, because it goes on
 * to copy a live object.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "support/TempContent.h"

namespace lf {

namespace {
// Points at the running test's list while calls are recorded and is null otherwise, so probes in
// other tests stay silent. The list is a local of that test, so the pointer has to be cleared
// before the list goes away.
std::vector<std::string>* gCalls = nullptr;
}

// Mixes plain values with references to an object, a component, a list of transforms and a
// template, so one component covers the ways a field can point at something. The defaults differ
// from the values in the files, which shows whether a field was read.
class LoaderProbe : public Behaviour {
public:
    float _speed = 1;
    bool _isAiming = false;
    int _count = 0;
    std::string _label;
    Vector3 _offset;
    Ref<GameObject> _target;
    Ref<LoaderProbe> _peer;
    std::vector<Ref<Transform>> _points;
    TemplateRef _spawn;

    // Binds the JSON keys to the members. A key in a file that is not named here is an error, as
    // the "_sped" cases show.
    void Fields(FieldVisitor& f) override {
        // Raises values below zero to zero when they come from a file: the first test writes -4
        // and reads back 0.
        f("_speed", _speed, Min(0));
        f("_isAiming", _isAiming);
        f("_count", _count);
        f("_label", _label);
        f("_offset", _offset);
        f("_target", _target);
        f("_peer", _peer);
        f("_points", _points);
        f("_spawn", _spawn);
    }
    // The hooks log the object's name and not the component, so two probes on one object give two
    // equal lines.
    void Awake() override {
        if (gCalls) gCalls->push_back("Awake " + GetGameObject().Name());
    }
    void OnEnable() override {
        if (gCalls) gCalls->push_back("OnEnable " + GetGameObject().Name());
    }
    void Start() override {
        if (gCalls) gCalls->push_back("Start " + GetGameObject().Name());
    }
};
LF_REGISTER_COMPONENT(LoaderProbe);

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    test::TempContent content;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // Written before the engine exists, so the engine's content has a Player layer, number 1,
        // that scenes can name.
        content.Write("physics.json", R"({"layers": ["Default", "Player"]})");
        engine = std::make_unique<Engine>(EngineOptions{content.Root(), 1, false});
    }
    // Writes the same scene file again on each call, so one test can try many texts with one
    // engine.
    Expected<std::unique_ptr<Scene>> Load(const std::string& text) {
        content.Write("scenes/x.json", text);
        return SceneLoader(*engine).LoadScene("scenes/x.json");
    }
    std::string File() const { return content.Root() + "/scenes/x.json"; }
};

TEST_F(SceneLoaderTest, FieldsReferencesAndChildrenLoad) {
    // The robot refers to the arm, which appears later in the file, so references can be resolved
    // only after the objects have been built. The arm's id is used in references, while Find goes
    // by names.
    auto scene = Load(R"({"objects": [
      {"id": "robot", "name": "Robot", "layer": "Player", "position": [1, 2, 3],
       "components": [{"type": "LoaderProbe", "_speed": -4, "_isAiming": true, "_count": 7,
                       "_label": "hi", "_offset": [0, 1, 0], "_target": {"object": "arm"},
                       "_peer": {"object": "arm", "component": "LoaderProbe"},
                       "_points": [{"object": "robot"}, {"object": "arm"}]}],
       "children": [{"id": "arm", "name": "Arm", "active": false,
                     "components": [{"type": "LoaderProbe"}]}]}
    ]})");
    ASSERT_TRUE(scene) << scene.Error();
    GameObject* robot = scene.Value()->Find("Robot");
    ASSERT_NE(robot, nullptr);
    auto* p = robot->GetComponent<LoaderProbe>();
    EXPECT_EQ(robot->Layer(), 1);
    EXPECT_EQ(robot->GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(p->_speed, 0) << "authoring clamp";
    EXPECT_TRUE(p->_isAiming);
    EXPECT_EQ(p->_count, 7);
    EXPECT_EQ(p->_label, "hi");
    GameObject* arm = scene.Value()->Find("Robot/Arm");
    EXPECT_EQ(p->_target.Get(), arm);
    // A reference with a "component" key yields that component, not the object holding it.
    EXPECT_EQ(p->_peer.Get(), arm->GetComponent<LoaderProbe>());
    ASSERT_EQ(p->_points.size(), 2u);
    // The list holds transforms although the file names objects; the field's type decides what the
    // reference turns into.
    EXPECT_EQ(p->_points[1].Get(), &arm->GetTransform());
    EXPECT_FALSE(arm->ActiveSelf());
}

TEST_F(SceneLoaderTest, BadFilesFailWithOneLine) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const std::string f = File();
    // The messages narrow from file to object to component to field, and a list entry adds its
    // index, as in "_points[0]". The first text has 13 characters, so the fault is reported at 14,
    // one past the end. When a template cannot be opened, that file's own error is appended to the
    // path of the field that asked for it.
    const std::vector<Case> cases = {
        {R"({"objects": [)", f + ": malformed JSON at byte 14"},
        {R"({"objects": [{"name": "Robot", "components": [{"type": "Nope"}]}]})",
         f + R"(: object "Robot": component "Nope": unknown component type)"},
        {R"({"objects": [{"name": "Robot", "components": [{"type": "LoaderProbe", "_sped": 1}]}]})",
         f + R"(: object "Robot": component "LoaderProbe": field "_sped": unknown field)"},
        {R"({"objects": [{"name": "Robot", "components": [{"type": "LoaderProbe", "_isAiming": "yes"}]}]})",
         f + R"(: object "Robot": component "LoaderProbe": field "_isAiming": expected a boolean, got "yes")"},
        {R"({"objects": [{"name": "Robot", "components": [{"type": "LoaderProbe", "_points": [{"object": "ghost"}]}]}]})",
         f + R"(: object "Robot": component "LoaderProbe": field "_points[0]": reference to "ghost" resolves to nothing)"},
        {R"({"objects": [{"name": "Robot", "components": [{"type": "LoaderProbe", "_spawn": {"template": "templates/missing.json"}}]}]})",
         f + R"(: object "Robot": component "LoaderProbe": field "_spawn": )" + content.Root() +
             "/templates/missing.json: cannot open the file"},
        {R"({"objects": [{"name": "Robot", "layer": "Water"}]})",
         f + R"(: object "Robot": field "layer": layer "Water" is not defined in physics.json)"},
    };
    for (const auto& c : cases) {
        auto scene = Load(c.text);
        ASSERT_FALSE(scene) << c.text;
        EXPECT_EQ(scene.Error(), c.expected);
    }
    // A scene that cannot be opened has no object to name, so the path and the reason are the
    // whole message.
    auto missing = SceneLoader(*engine).LoadScene("scenes/none.json");
    EXPECT_EQ(missing.Error(), content.Root() + "/scenes/none.json: cannot open the file");
}

TEST_F(SceneLoaderTest, TemplateCopiesRepointInnerReferencesAndKeepOuterOnes) {
    // Inside the template "gun" is a plain id. Once placed it is reached through the placing
    // object's id, which is why the scene below writes "a/gun".
    content.Write("templates/unit.json", R"({"id": "unit", "name": "Unit",
      "components": [{"type": "LoaderProbe", "_target": {"object": "gun"}, "_count": 3}],
      "children": [{"id": "gun", "name": "Gun", "components": [{"type": "LoaderProbe"}]}]})");
    // Override keys go by component type for the placed root and by child name and type below it,
    // as in "Gun/LoaderProbe". Fields not listed keep the template's values. The placement gives
    // no name, so the object is still called Unit.
    auto loaded = Load(R"({"objects": [
      {"id": "a", "template": "templates/unit.json", "position": [5, 0, 0],
       "overrides": {"LoaderProbe": {"_count": 9}, "Gun/LoaderProbe": {"_label": "inner"}}},
      {"id": "b", "name": "B", "components": [{"type": "LoaderProbe", "_target": {"object": "a/gun"}}]}
    ]})");
    ASSERT_TRUE(loaded) << loaded.Error();
    // The engine takes over the scene here, so the returned reference is used from now on in place
    // of the load result.
    Scene& scene = engine->SetActiveScene(std::move(loaded.Value()));
    for (GameObject* r : scene.Roots()) scene.FinishConstruction(*r);

    GameObject* a = scene.Find("Unit");
    ASSERT_NE(a, nullptr);
    auto* probe = a->GetComponent<LoaderProbe>();
    EXPECT_EQ(probe->_count, 9);
    // The inner reference has followed the template's content into the scene and points at the
    // placed gun.
    EXPECT_EQ(probe->_target.Get(), scene.Find("Unit/Gun"));
    EXPECT_EQ(scene.Find("Unit/Gun")->GetComponent<LoaderProbe>()->_label, "inner");
    EXPECT_EQ(scene.Find("B")->GetComponent<LoaderProbe>()->_target.Get(), scene.Find("Unit/Gun"));

    // A live copy: its inner reference follows the copy, an outer one stays.
    probe->_peer = scene.Find("B")->GetComponent<LoaderProbe>();
    // The position given here replaces the source's own, which was x = 5.
    GameObject& copy = Instantiate(*a, Vector3{0, 0, 9}, Quaternion::Identity());
    auto* copied = copy.GetComponent<LoaderProbe>();
    // Child 0 of the copy is its own gun. Had the reference been copied as it was, it would still
    // point at the gun under the original.
    EXPECT_EQ(copied->_target.Get(), &copy.GetTransform().GetChild(0).GetGameObject());
    EXPECT_EQ(copied->_peer.Get(), probe->_peer.Get());
    // The copy is taken from the live object, so it carries the overridden 9 and not the
    // template's 3.
    EXPECT_EQ(copied->_count, 9);
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3{0, 0, 9}));
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(SceneLoaderTest, ALevelBuildsOnItsBaseRefersToItAndOverridesItsObjects) {
    // The robot refers to the camera further down the same file, so the base also needs its
    // objects built before its references are resolved.
    content.Write("scenes/base.json", R"({"objects": [
      {"id": "robot", "name": "Robot", "components": [{"type": "LoaderProbe", "_count": 1,
                                                        "_target": {"object": "camera"}}]},
      {"id": "camera", "name": "Camera", "children": [
        {"id": "lens", "name": "Lens", "components": [{"type": "LoaderProbe"}]}]}
    ]})");
    // The outer override keys are ids of base objects, and the inner ones follow the same scheme
    // as template overrides. References cross both ways: an override on the base's robot points at
    // the level's gun, and the gun points back at the robot.
    auto loaded = Load(R"({"base": "scenes/base.json",
      "overrides": {"robot": {"LoaderProbe": {"_count": 2, "_peer": {"object": "gun", "component": "LoaderProbe"}}},
                    "camera": {"Lens/LoaderProbe": {"_label": "wide"}}},
      "objects": [{"id": "gun", "name": "Gun", "components": [{"type": "LoaderProbe", "_target": {"object": "robot"}}]}]})");
    ASSERT_TRUE(loaded) << loaded.Error();
    Scene& scene = *loaded.Value();
    auto* robot = scene.Find("Robot")->GetComponent<LoaderProbe>();
    EXPECT_EQ(robot->_count, 2);
    // Not mentioned in the overrides, so the reference set by the base survives.
    EXPECT_EQ(robot->_target.Get(), scene.Find("Camera"));
    EXPECT_EQ(robot->_peer.Get(), scene.Find("Gun")->GetComponent<LoaderProbe>());
    EXPECT_EQ(scene.Find("Gun")->GetComponent<LoaderProbe>()->_target.Get(), scene.Find("Robot"));
    EXPECT_EQ(scene.Find("Camera/Lens")->GetComponent<LoaderProbe>()->_label, "wide");
    // Robot and Camera come from the base and Gun from the level; Lens is a child and does not
    // count as a root.
    EXPECT_EQ(scene.Roots().size(), 3u);
}

// The base's references still wait for their objects when the level reads
// the same list again: growing it moves them, shrinking it drops some.
TEST_F(SceneLoaderTest, ALevelOverridingABaseListOfReferencesKeepsEachPointingRight) {
    content.Write("scenes/base.json", R"({"objects": [
      {"id": "a", "name": "A"}, {"id": "b", "name": "B"}, {"id": "c", "name": "C"},
      {"id": "robot", "name": "Robot", "components": [{"type": "LoaderProbe",
        "_target": {"object": "a"}, "_points": [{"object": "a"}, {"object": "b"}]}]}
    ]})");
    struct Case {
        const char* override;
        std::vector<std::string> points;
        std::string target;  // "-": none
    };
    // The base list has two entries. The first row grows it to five, the second shrinks it to one,
    // and the third empties it and clears the single reference as well. The first two rows leave
    // "_target" alone, so it must still reach A.
    const Case cases[] = {
        {R"("_points": [{"object": "a"}, {"object": "b"}, {"object": "c"}, {"object": "c"}, {"object": "c"}])",
         {"A", "B", "C", "C", "C"}, "A"},
        {R"("_points": [{"object": "c"}])", {"C"}, "A"},
        {R"("_points": [], "_target": null)", {}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override);
        // The four closing braces end the component, the robot entry, the overrides and the
        // document.
        auto loaded = Load(std::string(R"({"base": "scenes/base.json", "objects": [],
          "overrides": {"robot": {"LoaderProbe": {)") + c.override + "}}}}");
        ASSERT_TRUE(loaded) << loaded.Error();
        auto* robot = loaded.Value()->Find("Robot")->GetComponent<LoaderProbe>();
        std::vector<std::string> names;
        // An unresolved entry becomes "-", so it shows up as a mismatch in the list instead of a
        // null dereference.
        for (const auto& point : robot->_points) names.push_back(point ? point->GetGameObject().Name() : "-");
        EXPECT_EQ(names, c.points);
        EXPECT_EQ(robot->_target ? robot->_target->Name() : "-", c.target);
    }
}

TEST_F(SceneLoaderTest, ABadBaseOrOverrideFailsWithOneLineNamingItsFile) {
    const std::string base = content.Root() + "/scenes/base.json";
    // The reference to "ghost" is broken on purpose, so the base fails whichever level uses it.
    content.Write("scenes/base.json", R"({"objects": [
      {"id": "robot", "name": "Robot", "components": [{"type": "LoaderProbe", "_target": {"object": "ghost"}}]}]})");
    content.Write("scenes/nested.json", R"({"base": "scenes/base.json", "objects": []})");
    struct Case {
        const char* text;
        std::string expected;
    };
    const std::string f = File();
    // The error names the file where the mistake is written: a bad reference inside the base is
    // blamed on the base, while a base that cannot be opened is blamed on the level asking for it.
    // A base may not have a base of its own, so "base" counts as an unknown key there. An override
    // must match an existing id, then a component on that object, then a known field.
    const std::vector<Case> cases = {
        {R"({"base": "scenes/base.json", "objects": []})",
         base + R"(: object "Robot": component "LoaderProbe": field "_target": reference to "ghost" resolves to nothing)"},
        {R"({"base": "scenes/none.json", "objects": []})",
         f + ": base: " + content.Root() + "/scenes/none.json: cannot open the file"},
        {R"({"base": "scenes/nested.json", "objects": []})",
         content.Root() + R"(/scenes/nested.json: unknown key "base")"},
        {R"({"base": 3, "objects": []})", f + ": base: expected a path, got 3"},
        {R"({"overrides": {"nobody": {"LoaderProbe": {}}}, "objects": []})",
         f + R"(: overrides: no object has the id "nobody")"},
        {R"({"overrides": {"robot": {"Camera": {}}}, "objects": [{"id": "robot", "name": "Robot"}]})",
         f + R"(: object "Robot": component "Camera": override names no component of the object)"},
        {R"({"overrides": {"robot": {"LoaderProbe": {"_sped": 1}}},
             "objects": [{"id": "robot", "name": "Robot", "components": [{"type": "LoaderProbe"}]}]})",
         f + R"(: object "Robot": component "LoaderProbe": field "_sped": unknown field)"},
    };
    for (const auto& c : cases) {
        auto scene = Load(c.text);
        ASSERT_FALSE(scene) << c.text;
        EXPECT_EQ(scene.Error(), c.expected);
    }
}

TEST_F(SceneLoaderTest, SceneLoadAppliesNextFrameOldSceneFirstThenAwakeEnableThenStart) {
    content.Write("scenes/one.json", R"({"objects": [{"name": "Old", "components": [{"type": "LoaderProbe"}]}]})");
    content.Write("scenes/two.json", R"({"objects": [
      {"name": "A", "components": [{"type": "LoaderProbe"}, {"type": "LoaderProbe"}]},
      {"name": "B", "components": [{"type": "LoaderProbe"}]}]})");
    // The position in this list is the build index, so one.json is 0 and two.json is 1.
    content.Write("build.json", R"({"scenes": ["scenes/one.json", "scenes/two.json"]})");
    auto& scenes = engine->Get<SceneManager>();
    scenes.LoadScene(0);
    // LoadScene only queues the change; this tick applies it. Recording is still off, so the first
    // scene's own calls stay out of the list.
    engine->Tick(0.01f);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 0);

    std::vector<std::string> calls;
    // Set just before the second load and cleared right after the tick, so the list holds the
    // calls of that one switch.
    gCalls = &calls;
    scenes.LoadScene(1);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 0) << "applied at the next frame";
    engine->Tick(0.01f);
    gCalls = nullptr;
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 1);
    // A carries two probes. Each component gets Awake and OnEnable together before the next one is
    // touched, and the Start calls come after the whole scene is awake.
    const std::vector<std::string> expected = {"Awake A", "OnEnable A", "Awake A", "OnEnable A",
                                               "Awake B", "OnEnable B", "Start A",  "Start A",
                                               "Start B"};
    EXPECT_EQ(calls, expected);

    // The list has two scenes, so 7 is out of range. The request is made like a good one; after
    // the tick the current scene is still active and the log holds the reason.
    scenes.LoadScene(7);
    engine->Tick(0.01f);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 1) << "a bad index keeps the scene";
    EXPECT_TRUE(engine->GetLog().Contains("no scene at build index 7"));
}

}  // namespace
}  // namespace lf
