/*
 * Checks the list of calls a button can carry, built in code or read from scene JSON. A probe
 * component registers one operation per argument kind and logs what reaches it, so the tests can
 * compare both the order and the converted arguments. The loading tests wrap a JSON array of calls
 * in a small fixed scene, then either click the loaded button or compare the exact error text.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventList.h"
#include "support/TempContent.h"

namespace lf {

// A component with one registered operation per argument kind.
class UiProbe : public Behaviour {
public:
    // One entry per call in the order received, with the argument written into the text, so a
    // single comparison covers order and values.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetFlag(bool b) { calls.push_back(b ? "SetFlag true" : "SetFlag false"); }
    // The cast to int keeps the log short: 3.0f is logged as "Add 3", where std::to_string on the
    // float would give "Add 3.000000".
    void Add(float v) { calls.push_back("Add " + std::to_string(static_cast<int>(v))); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    // The strings given here are the names that EventCall::Call and the scene's "operation" field
    // use, and the member's parameter type decides which argument a call must bring.
    static void Operations(OperationList<UiProbe>& ops) {
        ops("Ping", &UiProbe::Ping);
        ops("SetFlag", &UiProbe::SetFlag);
        ops("Add", &UiProbe::Add);
        ops("Say", &UiProbe::Say);
    }
};
LF_REGISTER_COMPONENT(UiProbe);

namespace {

class EventListTest : public ::testing::Test {
protected:
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};

    // Splices a JSON array into the button's "onClick" and loads the result. The panel starts
    // inactive so that a "setActive" call has a visible effect. A malformed call comes back as an
    // error in the Expected, not as a scene.
    Expected<std::unique_ptr<Scene>> Load(const std::string& calls) {
        content.Write("scenes/ui.json", R"({"objects": [
          {"id": "game", "name": "Game", "components": [{"type": "UiProbe"}]},
          {"id": "panel", "name": "Panel", "active": false},
          {"id": "play", "name": "Play", "components": [{"type": "Button", "onClick": {"calls": )" +
                                            calls + R"(}}]}]})");
        return SceneLoader(engine).LoadScene("scenes/ui.json");
    }
    // The prefix the loader puts before a message: file, then object, then component. Cases
    // therefore spell out just the part that differs.
    std::string Where() const {
        return content.Root() + R"(/scenes/ui.json: object "Play": component "Button": )";
    }
};

TEST_F(EventListTest, InvokesActivationsAndOperationsInOrder) {
    Scene& scene = engine.CreateScene();
    auto& probe = scene.CreateObject("Game").AddComponent<UiProbe>();
    GameObject& panel = scene.CreateObject("Panel");
    panel.SetActive(false);
    EventList list;
    list.Add(EventCall::Call(probe, "Ping"));
    list.Add(EventCall::SetActive(panel, true));
    list.Add(EventCall::Call(probe, "Add", 3.0f));
    list.Add(EventCall::Call(probe, "Say", std::string("go")));
    // An empty string means that every call in the list matches a registered operation and its
    // argument kind.
    ASSERT_EQ(list.Check("list"), "");
    list.Invoke();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Ping", "Add 3", "Say go"}));

    // A call whose target is gone does nothing.
    Destroy(probe.GetGameObject());
    // The tick gives the destruction a frame to finish before the list runs again. Nothing reads
    // probe after this, since its object is gone.
    engine.Tick(1 / 60.f);
    list.Invoke();
}

TEST_F(EventListTest, LoadsFromASceneAndRunsOnClick) {
    auto loaded = Load(R"([
      {"object": {"object": "panel"}, "setActive": true},
      {"target": {"object": "game", "component": "UiProbe"}, "operation": "SetFlag", "arg": true},
      {"target": {"object": "game", "component": "UiProbe"}, "operation": "Add", "arg": 7},
      {"target": {"object": "game", "component": "UiProbe"}, "operation": "Ping"}])");
    ASSERT_TRUE(loaded) << loaded.Error();
    Scene& scene = engine.SetActiveScene(std::move(loaded.Value()));
    // The loaded objects finish construction here, before the click, because the calls need their
    // targets ready.
    for (GameObject* root : scene.Roots()) scene.FinishConstruction(*root);

    scene.Find("Play")->GetComponent<Button>()->Click();
    EXPECT_TRUE(scene.Find("Panel")->ActiveSelf());
    // The JSON integer 7 reaches Add as a float, and the log follows the order of the array, not
    // of registration.
    EXPECT_EQ(scene.Find("Game")->GetComponent<UiProbe>()->calls,
              (std::vector<std::string>{"SetFlag true", "Add 7", "Ping"}));
}

TEST_F(EventListTest, BadCallsFailTheLoadWithOneLine) {
    // Leaves the call object open after its target, so each case appends the operation, an
    // optional argument and the closing brace.
    const std::string game = R"({"target": {"object": "game", "component": "UiProbe"}, )";
    struct Case {
        std::string calls;
        std::string expected;
    };
    const Case cases[] = {
        {"[" + game + R"("operation": "Go"}])",
         R"(field "onClick": operation "Go" is not registered by "UiProbe")"},
        {"[" + game + R"("operation": "Add", "arg": "seven"}])",
         R"(field "onClick": operation "Add" of "UiProbe" takes a number, got a text)"},
        {"[" + game + R"("operation": "Ping", "arg": 1}])",
         R"(field "onClick": operation "Ping" of "UiProbe" takes no argument, got a number)"},
        {"[" + game + R"("operation": "SetFlag"}])",
         R"(field "onClick": operation "SetFlag" of "UiProbe" takes a boolean, got no argument)"},
        {R"([{"object": {"object": "panel"}}])",
         R"(field "onClick": "setActive" must be true or false)"},
        {R"([{"object": {"object": "panel"}, "setActive": true, "operation": "Ping"}])",
         R"(field "onClick": a call either sets an "object" active or calls an "operation" of a "target", not both)"},
        {R"([{}])", R"(field "onClick": a call needs an "object" to set active or a "target")"},
    };
    // Equality on the whole text, not a substring search, also proves that a bad call yields one
    // message with nothing before or after it.
    for (const Case& c : cases) {
        auto loaded = Load(c.calls);
        ASSERT_FALSE(loaded) << c.calls;
        EXPECT_EQ(loaded.Error(), Where() + c.expected);
    }

    auto badArg = Load("[" + game + R"("operation": "Add", "arg": [1]}])");
    ASSERT_FALSE(badArg);
    // An array is no argument kind at all, so the message names the exact path down to
    // "calls[0].arg". The cases above have readable values that do not fit, and are reported
    // against "onClick" as a whole.
    EXPECT_EQ(
        badArg.Error(),
        Where() +
            R"(field "onClick.calls[0].arg": expected a boolean, a number or a text, got [1])");
}

}  // namespace
}  // namespace lf
