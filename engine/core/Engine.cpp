#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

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

void Engine::ThrowMissing(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : type.name();
    if (name.starts_with("lf::")) name.erase(0, 4);
    throw MissingService("Engine::Get<" + name + ">: no " + name +
                         " was provided; whoever builds the engine (the app, a tool, a test "
                         "fixture) must Provide one");
}

void Engine::AddHooks(EngineService& service, ServiceStage stage) {
    // After every service of the same or an earlier stage.
    const auto at = std::find_if(_hooks.begin(), _hooks.end(),
                                 [stage](const Hooks& h) { return h.stage > stage; });
    const auto index = static_cast<std::size_t>(at - _hooks.begin());
    _hooks.insert(at, Hooks{&service, stage});
    // Made during a pass: it joins the pass if its stage is still to come.
    if (_hookCursor != NO_PASS && index <= _hookCursor) ++_hookCursor;
}

void Engine::ReplaceHooks(EngineService* old, EngineService& service) {
    for (Hooks& h : _hooks)
        if (h.service == old) h.service = &service;
}

template <void (EngineService::*Hook)()>
void Engine::RunHook() {
    // By a cursor rather than an iterator: a hook may create further services.
    for (_hookCursor = 0; _hookCursor < _hooks.size(); ++_hookCursor)
        (_hooks[_hookCursor].service->*Hook)();
    _hookCursor = NO_PASS;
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
