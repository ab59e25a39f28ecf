// A fuzzed physics.json: layer names, collision pairs and gravity, read as
// the physics world reads them when it starts.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Layers.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& content = lf::fuzz::FuzzContent::Get();
    content.Write("physics.json", data, size);
    lf::Engine engine(lf::EngineOptions{content.Root(), 1, false});
    (void)lf::PhysicsSettings::Load(content.Root() + "/physics.json", engine.Get<lf::Layers>());
    return 0;
}
