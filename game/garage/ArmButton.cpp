#include "game/garage/ArmButton.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(ArmButton);

void ArmButton::SubscribeOpened(const OpenedHandler& handler) { Opened.Subscribe(handler); }

void ArmButton::UnsubscribeOpened(const OpenedHandler& handler) { Opened.Unsubscribe(handler); }

void ArmButton::Lock() { ShowLock(); }

void ArmButton::Unlock() { HideLock(); }

void ArmButton::Open() { OpenWith(Opened); }

void ArmButton::OnButtonClick() { Open(); }

void ArmButton::Close() { CloseShop(); }

}  // namespace lf
