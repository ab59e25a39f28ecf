/*
 * Polls developer keys in each update and writes the saved progress straight into the key-value
 * store. Live objects that have already read the store keep their values; Space reloads the open
 * scene so that its objects read it afresh. The keys are tested independently, so several pressed
 * in one frame act in code order: R with E resets first and then leaves the balance at 999999.
 */
#include "game/core/ResetDataDELETE.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {

LF_REGISTER_COMPONENT(ResetDataDELETE);

namespace {

// The size is fixed at 9: raising it without adding a name would leave a null key at the end.
constexpr std::array<const char*, 9> ADDITIONAL_WEAPONS = {
    "BigDrone",    "KneeGunLeft",  "KneeGunRight",  "MiniDroneLeft", "MiniDroneRight",
    "MinigunLeft", "MinigunRight", "RocketgunLeft", "RocketgunRight"};

// Numbered limb labels: "Arm_1" .. "Arm_5", each optionally followed by a suffix.
void SetLimbs(KeyValueStore& store, const std::string& type, int first, int last, int value,
              const std::string& suffix = "") {
    // Both ends are included: "Body", 2, 5 writes Body_2 to Body_5.
    for (int i = first; i <= last; ++i)
        store.SetInt(type + "_" + std::to_string(i) + suffix, value);
}

}  // namespace

void ResetDataDELETE::Update() {
    const Input& input = GetEngine().Get<Input>();
    KeyValueStore& store = GetEngine().Get<KeyValueStore>();
    if (input.GetKeyDown(Key::R)) {
        ResetTemplate(store);
        GetEngine().GetLog().Write("Template Reset");
    }
    if (input.GetKeyDown(Key::Space)) {
        SceneManager& scenes = GetEngine().Get<SceneManager>();
        scenes.LoadScene(scenes.ActiveSceneBuildIndex());
    }
    if (input.GetKeyDown(Key::Alpha1)) SetLevel(store, 1);
    if (input.GetKeyDown(Key::Alpha2)) SetLevel(store, 2);
    if (input.GetKeyDown(Key::Alpha3)) SetLevel(store, 3);
    if (input.GetKeyDown(Key::E)) {
        store.SetInt("Balance", RICH_BALANCE);
        GetEngine().GetLog().Write("IncreaseMoney");
    }
}

void ResetDataDELETE::ResetTemplate(KeyValueStore& store) {
    for (const char* key : {"HeadID", "ArmID", "BodyID", "LegID"}) store.SetInt(key, -1);
    store.SetInt("Tutorial", 1);
    for (const char* weapon : ADDITIONAL_WEAPONS) store.SetInt(weapon, 0);
    SetLimbs(store, "Arm", 1, 5, 0);
    // Limb::IsBuyed accepts only 1, so 0 and -1 both read as not bought.
    store.SetInt("Body_1", 1);
    SetLimbs(store, "Body", 2, 5, -1);
    SetLimbs(store, "Head", 1, 5, -1);
    store.SetInt("Leg_1", 1);
    SetLimbs(store, "Leg", 2, 5, -1);
    // Gives keys such as Arm_1Select, the form Limb::SelectKey builds.
    for (const char* type : {"Arm", "Body", "Head", "Leg"})
        SetLimbs(store, type, 1, 5, -1, "Select");
    store.SetInt("Balance", 0);
    store.SetInt("CurrentLevelID", 1);
    store.SetInt("LastOpenedShopID", -1);
}

void ResetDataDELETE::SetLevel(KeyValueStore& store, int level) {
    store.SetInt("CurrentLevelID", level);
    // Read back from the store, so the log shows the number it now holds.
    GetEngine().GetLog().Write(std::to_string(store.GetInt("CurrentLevelID", 0)));
}

}  // namespace lf
