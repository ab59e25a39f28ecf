// A fuzzed physics.json: layer names, collision pairs and gravity, read as
// the loader reads them before it builds a scene.
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/scene/PhysicsFile.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& content = lf::fuzz::FuzzContent::Get();
    content.Write("physics.json", data, size);
    lf::Engine engine(lf::EngineOptions{content.Root(), 1, false});
    const std::string path = content.Root() + "/physics.json";
    (void)lf::PhysicsFile::Load(path, lf::PhysicsFile::LoadLayers(path, engine.GetLog()));
    return 0;
}
