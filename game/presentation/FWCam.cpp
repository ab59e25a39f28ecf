/*
 * Sets the orthographic size once, in Start, from the screen's shape at that moment.
 */
#include "game/presentation/FWCam.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/input/Screen.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LF_REGISTER_COMPONENT(FWCam);

void FWCam::Fields(FieldVisitor& f) { f("fullWidthUnits", fullWidthUnits); }

void FWCam::Start() {
    VirtualCamera* camera = GetComponent<VirtualCamera>();
    if (!camera) return;
    // On a 1080 x 1920 screen 14 units give 1920 / 1080 * 14 * 0.5, about 12.44. The casts matter:
    // whole-number division would make the ratio 1.
    const Screen& screen = GetEngine().Get<Screen>();
    // Half the visible height, so that the width shows fullWidthUnits.
    camera->Lens().orthographicSize = static_cast<float>(screen.Height()) /
                                      static_cast<float>(screen.Width()) *
                                      static_cast<float>(fullWidthUnits) * 0.5f;
}

}  // namespace lf
