#pragma once

#include "engine/core/Behaviour.h"

namespace lf {

class KeyValueStore;

// Developer keys: R resets the progress, Space reloads the open scene, 1-3
// set the saved level, E fills the balance. The analytics keys are left alone.
class ResetDataDELETE : public Behaviour {
public:
    static constexpr int RICH_BALANCE = 999999;

    void Update() override;

private:
    void ResetTemplate(KeyValueStore& store);
    void SetLevel(KeyValueStore& store, int level);
};

}  // namespace lf
