#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Button;
class LimbShop;

// A garage button that opens one limb shop. The builder locks and unlocks
// the buttons; each kind keeps its own Opened event.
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

    virtual void SubscribeOpened(const OpenedHandler& handler) = 0;
    virtual void UnsubscribeOpened(const OpenedHandler& handler) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void Open() = 0;
    virtual void OnButtonClick() = 0;
    virtual void Close() = 0;

    // Raised with the button itself when its shop reports a newly chosen limb.
    Event<ChooseLimbButton&> LimbSelected;

protected:
    // What the kinds share, so each override stays one line.
    void ShowLock();
    void HideLock();
    void OpenWith(const Event<lf::LimbShop&, ChooseLimbButton&>& opened);
    void CloseShop();

private:
    void OnShopLimbSelected();

    Ref<lf::LimbShop> _shop;
    Ref<lf::Button> _button;
    Ref<GameObject> _lockPanel;
};

}  // namespace lf
