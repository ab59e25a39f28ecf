#include "game/garage/LegButton.h"

#include "engine/core/NotImplemented.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(LegButton);

void LegButton::SubscribeOpened(const OpenedHandler& handler) { Opened.Subscribe(handler); }

void LegButton::UnsubscribeOpened(const OpenedHandler& handler) { Opened.Unsubscribe(handler); }

void LegButton::Lock() { throw NotImplemented("LegButton::Lock"); }

void LegButton::Unlock() { throw NotImplemented("LegButton::Unlock"); }

void LegButton::Open() { OpenWith(Opened); }

void LegButton::OnButtonClick() { Open(); }

void LegButton::Close() { CloseShop(); }

}  // namespace lf
