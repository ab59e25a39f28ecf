#include "game/garage/BodyButton.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(BodyButton);

void BodyButton::SubscribeOpened(const OpenedHandler& handler) { Opened.Subscribe(handler); }

void BodyButton::UnsubscribeOpened(const OpenedHandler& handler) { Opened.Unsubscribe(handler); }

void BodyButton::Lock() { ShowLock(); }

void BodyButton::Unlock() { HideLock(); }

void BodyButton::Open() { OpenWith(Opened); }

void BodyButton::OnButtonClick() { Open(); }

void BodyButton::Close() { CloseShop(); }

}  // namespace lf
