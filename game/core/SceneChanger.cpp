#include "game/core/SceneChanger.h"

#include "engine/core/Engine.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/scene/SceneManager.h"

namespace lf {

LF_REGISTER_COMPONENT(SceneChanger);

void SceneChanger::Fields(FieldVisitor& f) {
    f("_totalLevels", _totalLevels);
    f("_minCircledLevel", _minCircledLevel);
    f("_maxCircledLevel", _maxCircledLevel);
}

void SceneChanger::Operations(OperationList<SceneChanger>& ops) {
    ops("LoadLevel", &SceneChanger::LoadLevel);
}

void SceneChanger::LoadLevel(int targetlevel) { LoadScene(targetlevel); }

void SceneChanger::LoadScene(int number) {
    GetEngine().Get<SceneManager>().LoadScene(PickSceneNumber(number));
}

int SceneChanger::PickSceneNumber(int number) const {
    return PickSceneNumber(number, _totalLevels, _minCircledLevel, _maxCircledLevel);
}

int SceneChanger::PickSceneNumber(int number, int totalLevels, int minCircledLevel,
                                  int maxCircledLevel) {
    if (number <= totalLevels) return number;
    if (number <= minCircledLevel) return minCircledLevel;
    // Closed form of stepping r from A, wrapping past B back to A, n - A times;
    // a band with B < A never leaves A. 64-bit so a huge level number cannot overflow.
    if (maxCircledLevel < minCircledLevel) return minCircledLevel;
    const long long steps = static_cast<long long>(number) - minCircledLevel;
    const long long width = static_cast<long long>(maxCircledLevel) - minCircledLevel + 1;
    return static_cast<int>(minCircledLevel + steps % width);
}

}  // namespace lf
