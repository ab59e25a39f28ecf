// A fuzzed template file, loaded into the prototype scene.
#include "engine/core/Engine.h"
#include "engine/scene/AssetLibrary.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& content = lf::fuzz::FuzzContent::Get();
    content.Write("templates/fuzz.json", data, size);
    lf::Engine engine(lf::EngineOptions{content.Root(), 1, false});
    (void)engine.Get<lf::AssetLibrary>().LoadTemplate("templates/fuzz.json");
    return 0;
}
