#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Log.h"
#include "engine/core/MissingService.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

struct EngineOptions {
    // Folder holding build.json, scenes/, templates/, assets/.
    std::string contentRoot = "content";
    std::uint32_t seed = 5489u;
    bool echoLog = true;
};

// Everything one run needs: time, routines, random numbers, the developer
// log, the active scene and the services. Two engines share nothing.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // One frame of dt seconds of real time.
    void Tick(float dt);

    Time& GetTime() { return _time; }
    Log& GetLog() { return _log; }
    Random& GetRandom() { return _random; }
    RoutineScheduler& Routines() { return _routines; }
    const std::string& ContentRoot() const { return _options.contentRoot; }

    Scene* ActiveScene() const { return _scene.get(); }
    // Replaces the active scene at once (the old one is unloaded first).
    // Inside a frame the old scene's memory stays until the frame ends, so
    // the behaviour or routine that asked may run on to its end.
    Scene& SetActiveScene(std::unique_ptr<Scene> scene);
    // An empty active scene, for tests and tools.
    Scene& CreateScene(std::string name = "Untitled", int buildIndex = -1);

    // The service of type T, made on first use from (Engine&) or (). A service
    // that declares MUST_BE_PROVIDED is never made here: without a Provide,
    // Get throws MissingService naming it.
    template <class T>
    T& Get() {
        if (T* t = Find<T>()) return *t;
        if constexpr (MustBeProvided<T>)
            ThrowMissing(typeid(T));
        else if constexpr (std::is_constructible_v<T, Engine&>)
            return Provide(std::make_unique<T>(*this));
        else
            return Provide(std::make_unique<T>());
    }
    template <class T>
    T* Find() const {
        // The same name string first: type_index equality compares the names
        // of every other service character by character.
        for (const auto& s : _services)
            if (s->type.name() == typeid(T).name()) return static_cast<T*>(s->Get());
        for (const auto& s : _services)
            if (s->type == std::type_index(typeid(T))) return static_cast<T*>(s->Get());
        return nullptr;
    }
    // Installs a service, replacing one of the same type.
    template <class T>
    T& Provide(std::unique_ptr<T> service) {
        T& ref = *service;
        auto box = std::make_unique<Box<T>>(std::move(service));
        for (auto& s : _services)
            if (s->type == box->type) {
                if constexpr (std::is_base_of_v<EngineService, T>)
                    ReplaceHooks(static_cast<T*>(s->Get()), ref);
                s = std::move(box);
                return ref;
            }
        _services.push_back(std::move(box));
        if constexpr (std::is_base_of_v<EngineService, T>) {
            static_assert(requires { T::STAGE; }, "an engine service declares its STAGE");
            AddHooks(ref, T::STAGE);
        }
        return ref;
    }

private:
    // Services with state the player keeps say so:
    //   static constexpr bool MUST_BE_PROVIDED = true;
    template <class T>
    static constexpr bool MustBeProvided = requires { requires T::MUST_BE_PROVIDED; };

    struct ServiceBox {
        explicit ServiceBox(std::type_index t) : type(t) {}
        virtual ~ServiceBox() = default;
        virtual void* Get() = 0;
        std::type_index type;
    };
    template <class T>
    struct Box final : ServiceBox {
        explicit Box(std::unique_ptr<T> p) : ServiceBox(typeid(T)), value(std::move(p)) {}
        void* Get() override { return value.get(); }
        std::unique_ptr<T> value;
    };
    struct Hooks {
        EngineService* service;
        ServiceStage stage;
    };

    [[noreturn]] static void ThrowMissing(std::type_index type);
    void AddHooks(EngineService& service, ServiceStage stage);
    void ReplaceHooks(EngineService* old, EngineService& service);
    template <void (EngineService::*Hook)()>
    void RunHook();

    EngineOptions _options;
    Log _log;
    Time _time;
    Random _random;
    RoutineScheduler _routines;
    // In the order provided, which is also the reverse of the order they go.
    std::vector<std::unique_ptr<ServiceBox>> _services;
    // The engine services, by stage.
    std::vector<Hooks> _hooks;
    // The hook running during a pass over _hooks, else NO_PASS.
    static constexpr std::size_t NO_PASS = static_cast<std::size_t>(-1);
    std::size_t _hookCursor = NO_PASS;
    std::unique_ptr<Scene> _scene;
    // Unloaded during this frame, freed at its end.
    std::vector<std::unique_ptr<Scene>> _unloaded;
    bool _inFrame = false;
};

}  // namespace lf
