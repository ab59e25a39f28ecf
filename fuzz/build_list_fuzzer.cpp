// A fuzzed build.json, read as the scene manager reads it at start.
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& content = lf::fuzz::FuzzContent::Get();
    content.Write("build.json", data, size);
    lf::Engine engine(lf::EngineOptions{content.Root(), 1, false});
    (void)engine.Get<lf::SceneManager>().SceneCountInBuildSettings();
    return 0;
}
