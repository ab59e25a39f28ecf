#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CountUp.h"

namespace lf {

class Player;
class Text;

// A garage read-out of one of the robot's statistics: shows its value when
// enabled and counts to every new value. The kinds differ only in which
// statistic they show, so each reads its row of one table.
class MenuStatView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Abstract: only the three kinds are placed in a scene.
    ~MenuStatView() override = 0;

protected:
    enum class Stat { HEALTH, ATTACK_FORCE, SPEED };

    explicit MenuStatView(Stat stat) : _stat(stat) {}

private:
    void OnChanged(int value);
    void Show();
    Event<int>& Changed() const;

    Stat _stat;
    Ref<Player> _player;
    Ref<Text> _text;
    CountUp _count;
};

}  // namespace lf
