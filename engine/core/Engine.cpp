#include "engine/core/Engine.h"

namespace lf {

Engine::Engine(EngineOptions options)
    : _options(std::move(options)), _random(_options.seed), _routines(_time, _log) {
    _log.SetEcho(_options.echoLog);
}

Engine::~Engine() {
    _unloaded.clear();
    _scene.reset();
    while (!_services.empty()) _services.pop_back();
}

Scene& Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
    // Moved out first: no active scene while the old one unloads.
    if (std::unique_ptr<Scene> old = std::move(_scene)) {
        old->Unload();
        if (_inFrame) _unloaded.push_back(std::move(old));
    }
    _scene = std::move(scene);
    return *_scene;
}

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    return SetActiveScene(std::make_unique<Scene>(*this, std::move(name), buildIndex));
}

template <void (EngineService::*Hook)()>
void Engine::RunHook() {
    // Index loop: a hook may create further services.
    for (std::size_t i = 0; i < _services.size(); ++i)
        if (EngineService* s = _services[i]->hooks) (s->*Hook)();
}

void Engine::Tick(float dt) {
    _inFrame = true;
    const int steps = _time.BeginFrame(dt);
    RunHook<&EngineService::OnFrameBegin>();
    if (_scene) _scene->RunStarts();
    for (int i = 0; i < steps; ++i) {
        _time.BeginFixedStep();
        if (_scene) _scene->FixedUpdate();
        RunHook<&EngineService::OnPhysicsStep>();
        _time.CountFixedStep();
        _routines.ResumePhysics();  // part of the step: DeltaTime is the fixed step
        _time.EndFixedStep();
    }
    if (_scene) _scene->Update();
    _routines.ResumeTimed();
    RunHook<&EngineService::OnAnimate>();
    if (_scene) {
        _scene->LateUpdate();
        _scene->ProcessDestroys();
    }
    RunHook<&EngineService::OnFrameEnd>();
    _inFrame = false;
    _unloaded.clear();
}

}  // namespace lf
