#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Engine.h"

namespace lf::test {

// A quiet engine with an empty active scene and a journal for probes.
class EngineFixture : public testing::Test {
protected:
    EngineFixture() { engine.CreateScene("Test"); }

    Probe& AddProbe(GameObject& object, const std::string& name, Probe::Hooks hooks = {}) {
        return object.AddComponent<Probe>(journal, name, std::move(hooks));
    }
    // An object holding one probe of the same name.
    Probe& MakeProbe(const std::string& name, Probe::Hooks hooks = {},
                     Transform* parent = nullptr) {
        return AddProbe(scene().CreateObject(name, parent), name, std::move(hooks));
    }
    Scene& scene() { return *engine.ActiveScene(); }
    // The journal so far, emptied.
    Probe::Journal Take() { return std::exchange(journal, {}); }
    // The entries of the journal that end in ".<moment>".
    Probe::Journal Only(const std::string& moment) const {
        Probe::Journal out;
        const std::string tail = "." + moment;
        for (const auto& e : journal)
            if (e.size() > tail.size() && e.compare(e.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(e);
        return out;
    }

    // A frame in which no game time passes, so no physics step comes due.
    void Frame() { engine.Tick(0.0f); }

    // Before the engine: probes still write to it while the scene unloads.
    Probe::Journal journal;
    Engine engine{EngineOptions{.echoLog = false}};
};

}  // namespace lf::test
