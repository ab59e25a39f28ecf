#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lf::test {

enum class Moment { Awake, OnEnable, Start, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy };

// A behaviour that writes every moment it receives into a shared journal as
// "name.Moment", and runs whatever a test hangs on a moment after writing it.
class Probe : public Behaviour {
public:
    using Journal = std::vector<std::string>;
    using Hook = std::function<void(Probe&)>;
    using Hooks = std::map<Moment, Hook>;

    // Hooks for Awake and OnEnable must come here: they run as the probe is attached.
    Probe(Journal& journal, std::string name, Hooks hooks = {})
        : _journal(journal), _name(std::move(name)), _hooks(std::move(hooks)) {}

    const std::string& Name() const { return _name; }
    Probe& On(Moment moment, Hook hook) {
        _hooks[moment] = std::move(hook);
        return *this;
    }
    void Note(const std::string& what) { _journal.push_back(_name + "." + what); }

    void Awake() override { Run(Moment::Awake, "Awake"); }
    void OnEnable() override { Run(Moment::OnEnable, "OnEnable"); }
    void Start() override { Run(Moment::Start, "Start"); }
    void Update() override { Run(Moment::Update, "Update"); }
    void FixedUpdate() override { Run(Moment::FixedUpdate, "FixedUpdate"); }
    void LateUpdate() override { Run(Moment::LateUpdate, "LateUpdate"); }
    void OnDisable() override { Run(Moment::OnDisable, "OnDisable"); }
    void OnDestroy() override { Run(Moment::OnDestroy, "OnDestroy"); }

private:
    void Run(Moment moment, const char* what) {
        Note(what);
        if (auto it = _hooks.find(moment); it != _hooks.end()) it->second(*this);
    }

    Journal& _journal;
    std::string _name;
    Hooks _hooks;
};

}  // namespace lf::test
