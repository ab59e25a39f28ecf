#pragma once

#include "engine/core/Event.h"
#include "game/garage/ChooseLimbButton.h"

namespace lf {

// Locked until the builder's unlock chain reaches its kind.
class BodyButton final : public ChooseLimbButton {
public:
    void SubscribeOpened(const OpenedHandler& handler) override;
    void UnsubscribeOpened(const OpenedHandler& handler) override;
    void Lock() override;
    void Unlock() override;
    void Open() override;
    void OnButtonClick() override;
    void Close() override;

    // The shop and the button, raised before the shop is shown.
    Event<lf::LimbShop&, ChooseLimbButton&> Opened;
};

}  // namespace lf
