/*
 * Turns a scene into lists of things to draw and checks what lands in each list. A test builds
 * objects through Add or by hand, then Collect fills the frame with opaque instances by shape,
 * see-through ones by depth, ground blobs and particle quads. When a list of drawn renderers is
 * passed as well, it also records paths and screen positions. The second fixture does the same
 * with a model loaded from files it writes itself. Matrices are read as flat arrays by column, so
 * elements 12 to 14 hold the position.
 */
#include <gtest/gtest.h>

#include "app/SceneCollector.h"
#include "app/SceneRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Screen.h"
#include "engine/scene/AssetLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lf {
namespace {

class AppSceneCollector : public ::testing::Test {
protected:
    AppSceneCollector() {
        // The same size is given to Collect, so positions worked out by the camera and by the
        // collector can be compared in pixels.
        engine.Get<Screen>().SetSize(540, 960);
        GameObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 5, -8});
        cam.GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));
        camera = &cam.AddComponent<Camera>();
    }

    // Hands back the renderer so that a test can set a material or switch it off in the same
    // statement.
    MeshRenderer& Add(const std::string& name, PrimitiveType mesh, Vector3 position, Vector3 size,
                      GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        o.GetTransform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSize(size);
        return r;
    }

    // Counts over all shapes, so an instance filed under the wrong shape is still noticed.
    std::size_t OpaqueCount() const {
        std::size_t n = 0;
        for (const auto& list : frame.opaque) n += list.size();
        return n;
    }

    Engine engine{EngineOptions{"content", 1, false}};
    // Built from the engine, so it has to be declared after it.
    Scene& scene = engine.CreateScene("world");
    Camera* camera = nullptr;
    SceneCollector collector;
    SceneFrame frame;
};

TEST_F(AppSceneCollector, DrawsActiveEnabledRenderersInTheirMaterialColour) {
    Material steel;
    steel.SetColor({0.3f, 0.45f, 0.7f, 1});
    Add("Body", PrimitiveType::Box, {0, 1, 0}, {1, 2, 1}).SetMaterial(&steel);
    Add("Off", PrimitiveType::Box, {0, 1, 0}, {1, 1, 1}).SetEnabled(false);
    GameObject& hidden = scene.CreateObject("Hidden");
    // Active and enabled itself; it must drop out because its parent is switched off.
    Add("Child", PrimitiveType::Sphere, {0, 1, 0}, {1, 1, 1}, &hidden);
    hidden.SetActive(false);

    collector.Collect(engine, 540, 960, frame);
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(OpaqueCount(), 1u);
    const MeshInstance& m = frame.opaque[static_cast<std::size_t>(PrimitiveShape::Box)][0];
    EXPECT_FLOAT_EQ(m.color[0], 0.3f);
    EXPECT_FLOAT_EQ(m.color[2], 0.7f);
    // Size scales the unit box: column 1 is the y axis, 2 long.
    EXPECT_FLOAT_EQ(m.model[5], 2.0f);
    EXPECT_FLOAT_EQ(m.model[13], 1.0f);
}

TEST_F(AppSceneCollector, CapsuleEndsStayRound) {
    Add("Leg", PrimitiveType::Capsule, {0, 0, 0}, {0.5f, 2, 0.5f});
    Add("Pill", PrimitiveType::Capsule, {2, 0, 0}, {1, 0.5f, 1});
    collector.Collect(engine, 540, 960, frame);
    const auto& caps = frame.opaque[static_cast<std::size_t>(PrimitiveShape::Capsule)];
    ASSERT_EQ(caps.size(), 2u);
    // The value is width over height, held at 1: 0.5 / 2 gives 0.25, while the pill's 1 / 0.5 = 2
    // comes down to 1.
    EXPECT_FLOAT_EQ(caps[0].params[3], 0.25f) << "a cap 0.5 tall in a 2-tall capsule";
    EXPECT_FLOAT_EQ(caps[1].params[3], 1.0f) << "shorter than wide: just a squashed sphere";
}

TEST_F(AppSceneCollector, SeeThroughThingsGoFarToNear) {
    Material glass;
    glass.SetColor({1, 1, 1, 0.5f});
    // The near sphere is added first, so keeping the order of creation would fail. Blending needs
    // the far one drawn before what covers it.
    Add("Near", PrimitiveType::Sphere, {0, 1, 0}, {1, 1, 1}).SetMaterial(&glass);
    Add("Far", PrimitiveType::Sphere, {0, 1, 20}, {1, 1, 1}).SetMaterial(&glass);
    collector.Collect(engine, 540, 960, frame);
    EXPECT_EQ(OpaqueCount(), 0u);
    ASSERT_EQ(frame.transparent.size(), 2u);
    EXPECT_GT(frame.transparent[0].depth, frame.transparent[1].depth);
}

TEST_F(AppSceneCollector, BlobsGoUnderCompactThingsStandingOnSomething) {
    GameObject& level = scene.CreateObject("Level");
    // Its top is at -0.1 + 0.2 / 2 = 0, and it reaches from x -4 to 4, which leaves the bird at x
    // 20 with nothing below it.
    Add("Track", PrimitiveType::Box, {0, -0.1f, 20}, {8, 0.2f, 60}, &level);
    GameObject& robot = scene.CreateObject("Robot", &level.GetTransform());
    Add("Body", PrimitiveType::Box, {0, 1, 0}, {1, 1, 1}, &robot);
    // The legs touch the ground and the body floats above them, yet both belong to the robot and
    // share one blob. Grouping any higher would take in the whole track.
    Add("Legs", PrimitiveType::Capsule, {0, 0.25f, 0}, {0.4f, 0.5f, 0.4f}, &robot);
    Add("Bird", PrimitiveType::Sphere, {20, 1, 0}, {0.5f, 0.5f, 0.5f});  // off the track

    collector.Collect(engine, 540, 960, frame);
    ASSERT_EQ(frame.blobs.size(), 1u) << "the robot's, and none for the level or the bird";
    const MeshInstance& blob = frame.blobs[0];
    EXPECT_NEAR(blob.model[12], 0, 1e-4f);
    // The small lift above the surface at 0 keeps the blob from fighting with the track for the
    // same depth.
    EXPECT_NEAR(blob.model[13], 0.015f, 1e-3f) << "on the track's top";
    EXPECT_GT(blob.color[3], 0.3f);
}

TEST_F(AppSceneCollector, RecordedRectsAgreeWithTheCamerasProjection) {
    Add("Head", PrimitiveType::Sphere, {1, 2, 3}, {0.5f, 0.5f, 0.5f});
    // The camera stands at z -8 and looks towards +z, so this box is behind it. It is still
    // recorded, only marked as off screen.
    Add("Behind", PrimitiveType::Box, {0, 5, -20}, {1, 1, 1});
    std::vector<DrawnRenderer> drawn;
    collector.Collect(engine, 540, 960, frame, &drawn);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].path, "Head");
    EXPECT_EQ(drawn[0].shape, "Sphere");
    const Vector3 expected = camera->WorldToScreenPoint({1, 2, 3});
    EXPECT_NEAR(drawn[0].screenCenter.x, expected.x, 0.5f);
    EXPECT_NEAR(drawn[0].screenCenter.y, expected.y, 0.5f);
    EXPECT_TRUE(drawn[0].onScreen);
    EXPECT_TRUE(drawn[0].screenRect.Contains(drawn[0].screenCenter));
    EXPECT_FALSE(drawn[1].onScreen);
}

// A content folder of its own holding one model: a hull with a turret above it.
class AppSceneCollectorModel : public ::testing::Test {
protected:
    AppSceneCollectorModel() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/limbforge-collector-XXXXXX";
        root = mkdtemp(pattern);
        Write("assets/materials/olive.json", R"({"type": "Material", "color": "#6B7F3A"})");
        // The barrel has no material on purpose, so that it falls back to the renderer's grey,
        // while the deck names its own. Both files are in place before the model is loaded below.
        Write("assets/models/tank.json", R"({"type": "Model", "pivots": [
            {"name": "Hull", "parts": [
              {"name": "Deck", "shape": "RoundedBox", "position": [0, 0.5, 0], "size": [2, 1, 3],
               "material": {"asset": "materials/olive"}}]},
            {"name": "Turret", "parent": "Hull", "position": [0, 1, 0], "rotation": [0, 90, 0],
             "parts": [{"name": "Barrel", "shape": "Cylinder", "position": [0, 0.2, 1],
                        "size": [0.2, 1.5, 0.2]}]}]})");
        engine = std::make_unique<Engine>(EngineOptions{root, 1, false});
        engine->Get<Screen>().SetSize(540, 960);
        Scene& scene = engine->CreateScene("world");
        GameObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 5, -8});
        cam.GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));
        cam.AddComponent<Camera>();
        GameObject& tank = scene.CreateObject("Tank");
        tank.GetTransform().SetPosition({1, 0, 2});
        renderer = &tank.AddComponent<MeshRenderer>();
        model = engine->Get<AssetLibrary>().Load<Model>("models/tank");
        renderer->SetModel(model);
        grey.SetColor({0.5f, 0.5f, 0.5f, 1});
        renderer->SetMaterial(&grey);
    }
    ~AppSceneCollectorModel() override {
        // Members are destroyed only after this body, and grey would go before the engine. Letting
        // the engine go by hand keeps the material alive as long as the renderer pointing at it,
        // and ends the engine before its folder is deleted.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = std::filesystem::path(root) / relative;
        // The folders do not exist yet, and opening a stream would not create them.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when
        // Write returns.
        std::ofstream(path) << text;
    }

    std::string root;
    std::unique_ptr<Engine> engine;
    MeshRenderer* renderer = nullptr;
    const Model* model = nullptr;
    Material grey;
    SceneCollector collector;
    SceneFrame frame;
};

TEST_F(AppSceneCollectorModel, ARendererNamingAModelDrawsEachPartInItsPlace) {
    ASSERT_NE(model, nullptr);
    std::vector<DrawnRenderer> drawn;
    collector.Collect(*engine, 540, 960, frame, &drawn);
    const auto& decks = frame.opaque[static_cast<std::size_t>(PrimitiveShape::RoundedBox)];
    const auto& barrels = frame.opaque[static_cast<std::size_t>(PrimitiveShape::Cylinder)];
    ASSERT_EQ(decks.size(), 1u);
    ASSERT_EQ(barrels.size(), 1u);
    EXPECT_EQ(frame.opaque[static_cast<std::size_t>(PrimitiveShape::Box)].size(), 0u)
        << "not the renderer's own box as well";
    // The red byte of the olive material's hex colour, so the part's own material wins over the
    // renderer's grey.
    EXPECT_NEAR(decks[0].color[0], 0x6B / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(decks[0].model[13], 0.5f);
    // The turret's quarter turn carries the barrel's forward offset to +x.
    EXPECT_NEAR(barrels[0].model[12], 2, 1e-4f);
    // The barrel's offset (0, 0.2, 1) turns into (1, 0.2, 0), the turret's pivot lifts it to (1,
    // 1.2, 0), and the tank at (1, 0, 2) brings it to (2, 1.2, 2).
    EXPECT_NEAR(barrels[0].model[13], 1.2f, 1e-4f);
    EXPECT_NEAR(barrels[0].model[14], 2, 1e-4f);
    EXPECT_FLOAT_EQ(barrels[0].color[0], 0.5f) << "a part without a material takes the renderer's";
    ASSERT_EQ(drawn.size(), 2u);
    // The path is the object's name and the part's name; the pivots between them are left out.
    EXPECT_EQ(drawn[0].path, "Tank/Deck");
    EXPECT_EQ(drawn[1].path, "Tank/Barrel");
    EXPECT_EQ(drawn[1].shape, "Cylinder");
}

TEST_F(AppSceneCollectorModel, TheRenderersSizeScalesTheWholeModel) {
    renderer->SetSize({2, 2, 2});
    collector.Collect(*engine, 540, 960, frame);
    const auto& barrels = frame.opaque[static_cast<std::size_t>(PrimitiveShape::Cylinder)];
    ASSERT_EQ(barrels.size(), 1u);
    // Offsets grow along with the parts: the height of 1.2 doubles to 2.4, as the length of 1.5
    // becomes 3.
    EXPECT_NEAR(barrels[0].model[13], 2.4f, 1e-4f);
    EXPECT_NEAR(barrels[0].model[5], 3, 1e-4f) << "the barrel's own length, doubled";
}

TEST_F(AppSceneCollector, WithoutACameraTheOriginIsStillInView) {
    // With the only camera off, the collector has to fall back on a view of its own that takes in
    // the origin.
    camera->SetEnabled(false);
    Add("Thing", PrimitiveType::Box, {0, 0.5f, 0}, {1, 1, 1});
    std::vector<DrawnRenderer> drawn;
    collector.Collect(engine, 540, 960, frame, &drawn);
    EXPECT_FALSE(frame.hasCamera);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].onScreen);
}

TEST_F(AppSceneCollector, LiveParticlesBecomeQuadsFacingTheCamera) {
    GameObject& fx = scene.CreateObject("Sparks");
    fx.GetTransform().SetPosition({0, 1, 2});
    fx.AddComponent<ParticleEffect>();
    // Particles appear only as time passes; six ticks make a tenth of a second.
    for (int i = 0; i < 6; ++i) engine.Tick(1.0f / 60);
    collector.Collect(engine, 540, 960, frame);
    ASSERT_FALSE(frame.particles.empty());
    const MeshInstance& q = frame.particles[0];
    // The quad's normal column is the camera's forward.
    const Vector3 forward = camera->GetTransform().Forward();
    // Normalised before comparing, so that any scale in the column does not matter and only the
    // direction is tested.
    const Vector3 z{q.model[8], q.model[9], q.model[10]};
    EXPECT_NEAR(Vector3::Dot(z.Normalized(), forward), 1, 1e-4f);
}

}  // namespace
}  // namespace lf
