#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/garage/LimbType.h"

namespace lf {

class Button;
class LimbShop;

// A garage button that opens one limb shop. The builder locks and unlocks
// the buttons. The four kinds differ only in the limb type they stand for,
// so every operation lives here and reads the kind's row by that type.
class ChooseLimbButton : public Behaviour {
public:
    using OpenedHandler = Delegate<lf::LimbShop&, ChooseLimbButton&>;

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<ChooseLimbButton>& ops);

    void OnEnable() override;
    void OnDisable() override;

    lf::LimbShop* LimbShop() const;
    lf::Button* GetButton() const;
    GameObject* LockPanel() const { return _lockPanel.Get(); }
    // The type of limb whose shop this button opens: which kind it is.
    LimbType Type() const { return _type; }

    virtual void SubscribeOpened(const OpenedHandler& handler);
    virtual void UnsubscribeOpened(const OpenedHandler& handler);
    // Not supported by the leg button, which nothing locks.
    virtual void Lock();
    virtual void Unlock();
    virtual void Open();
    virtual void OnButtonClick();
    virtual void Close();

    // Raised with the button itself when its shop reports a newly chosen limb.
    Event<ChooseLimbButton&> LimbSelected;
    // The shop and the button, raised before the shop is shown.
    Event<lf::LimbShop&, ChooseLimbButton&> Opened;

    // Abstract: only the four kinds are placed in a scene.
    ~ChooseLimbButton() override = 0;

protected:
    explicit ChooseLimbButton(LimbType type) : _type(type) {}

private:
    void SetLocked(bool locked, const char* operation);
    void OnShopLimbSelected();

    LimbType _type;
    Ref<lf::LimbShop> _shop;
    Ref<lf::Button> _button;
    Ref<GameObject> _lockPanel;
};

}  // namespace lf
