// A fuzzed scene file, loaded as the game loads one (built, not woken).
#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& content = lf::fuzz::FuzzContent::Get();
    content.Write("scenes/fuzz.json", data, size);
    lf::Engine engine(lf::EngineOptions{content.Root(), 1, false});
    (void)lf::SceneLoader(engine).LoadScene("scenes/fuzz.json");
    return 0;
}
