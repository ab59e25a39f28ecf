/*
 * Shows one player statistic in a label, with _stat choosing the row that names the label's field,
 * reads the value and gives the change event. OnEnable snaps the counter to the present value
 * before subscribing. Each change then sets a new target, and Update rewrites the label whenever
 * Step returns true.
 */
#include "game/garage/MenuStatView.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuStatView);

namespace {

// Each statistic's authored label field, its value and its change event.
struct StatRow {
    const char* textField;
    int (*value)(const Player&);
    Event<int>& (*changed)(Player&);
};

// Indexed by Stat, so the rows must keep its order: SPEED has the value 2 and reads the third row.
constexpr std::array<StatRow, 3> kStats{{
    {"_healthText", [](const Player& p) { return p.Health().Value(); },
     [](Player& p) -> Event<int>& { return p.Health().HealthChanged; }},
    {"_attackForceText", [](const Player& p) { return p.AttackForce(); },
     [](Player& p) -> Event<int>& { return p.AttackForceChanged; }},
    {"_speedText", [](const Player& p) { return p.Speed(); },
     [](Player& p) -> Event<int>& { return p.SpeedChanged; }},
}};

}  // namespace

// The destructor is pure virtual but still needs a body, because derived destructors call it.
MenuStatView::~MenuStatView() = default;

void MenuStatView::Fields(FieldVisitor& f) {
    f("_player", _player);
    f(kStats[static_cast<std::size_t>(_stat)].textField, _text);
}

void MenuStatView::OnEnable() {
    if (!_player) return;
    _count.Snap(kStats[static_cast<std::size_t>(_stat)].value(*_player));
    Show();
    Changed().Subscribe(this, &MenuStatView::OnChanged);
}

void MenuStatView::OnDisable() {
    if (_player) Changed().Unsubscribe(this, &MenuStatView::OnChanged);
}

void MenuStatView::Update() {
    if (_count.Step(GetEngine().GetTime().UnscaledDeltaTime())) Show();
}

void MenuStatView::OnChanged(int value) {
    _count.SetTarget(value);
    Show();
}

void MenuStatView::Show() {
    if (_text) _text->SetText(std::to_string(_count.Shown()));
}

// Dereferences _player unchecked, so callers test it first.
Event<int>& MenuStatView::Changed() const {
    return kStats[static_cast<std::size_t>(_stat)].changed(*_player);
}

}  // namespace lf
