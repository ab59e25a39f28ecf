/*
 * Reports the game start, then passes the saved level number to the scene changer; a missing
 * reporter skips only the report.
 */
#include "game/core/StartScene.h"

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/analytics/AnalyticsReporter.h"
#include "game/core/Game.h"
#include "game/core/SceneChanger.h"

namespace lf {

LF_REGISTER_COMPONENT(StartScene);

void StartScene::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_sceneChanger", _sceneChanger);
    f("_analyticsReporter", _analyticsReporter);
}

void StartScene::Start() {
    // The report goes first because the load replaces this scene.
    if (_analyticsReporter) _analyticsReporter->GameStart();
    if (_game && _sceneChanger) _sceneChanger->LoadLevel(_game->CurrentLevel());
}

}  // namespace lf
