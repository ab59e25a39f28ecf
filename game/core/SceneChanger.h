#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// Turns a level number into the build index of its scene: the authored
// levels once in order, then a circled band of them for ever.
class SceneChanger : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<SceneChanger>& ops);

    // Loads the scene of the level number, replacing the current scene.
    void LoadLevel(int targetlevel);

    // The authored numbers, for the content checks.
    int TotalLevels() const { return _totalLevels; }
    int MinCircledLevel() const { return _minCircledLevel; }
    int MaxCircledLevel() const { return _maxCircledLevel; }

    // The build index of level `number` for the band (totalLevels, min, max).
    static int PickSceneNumber(int number, int totalLevels, int minCircledLevel,
                               int maxCircledLevel);

private:
    void LoadScene(int number);
    int PickSceneNumber(int number) const;

    int _totalLevels = 0;
    int _minCircledLevel = 0;
    int _maxCircledLevel = 0;
};

}  // namespace lf
