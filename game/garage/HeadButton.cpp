#include "game/garage/HeadButton.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(HeadButton);

void HeadButton::SubscribeOpened(const OpenedHandler& handler) { Opened.Subscribe(handler); }

void HeadButton::UnsubscribeOpened(const OpenedHandler& handler) { Opened.Unsubscribe(handler); }

void HeadButton::Lock() { ShowLock(); }

void HeadButton::Unlock() { HideLock(); }

void HeadButton::Open() { OpenWith(Opened); }

void HeadButton::OnButtonClick() { Open(); }

void HeadButton::Close() { CloseShop(); }

}  // namespace lf
