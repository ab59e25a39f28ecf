// A fuzzed scene file, loaded as the game loads one (built, not woken). One
// engine serves every input, as one serves every scene load in the game, so
// the real templates a scene places are loaded once.
#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& content = lf::fuzz::FuzzContent::Get();
    static lf::Engine engine(lf::EngineOptions{content.Root(), 1, false});
    content.Write("scenes/fuzz.json", data, size);
    (void)lf::SceneLoader(engine).LoadScene("scenes/fuzz.json");
    return 0;
}
