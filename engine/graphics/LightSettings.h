#pragma once

#include "engine/math/Color.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

// How a level is lit. The sun's bearing is taken from the viewer, not the world,
// so whatever faces the player is lit in the garage and on the track alike; the
// sky half of the ambient light is the camera's sky colour, the ground half its own.
struct LightSettings {
    float sunElevation = 48;  // degrees above the horizon
    float sunAzimuth = -39;   // degrees from straight behind the viewer, + to the right
    Color sunColor{1, 0.96f, 0.9f, 1};
    float sunIntensity = 0.55f;
    float skyAmbient = 0.78f;                    // times the sky's horizon colour, from above
    Color groundAmbient{0.5f, 0.47f, 0.45f, 1};  // from below
    float fogStart = 77;                         // metres from the camera
    float fogEnd = 220;
    float shadowDistance = 45;  // metres of view the sun's shadow map covers
    float shadowStrength = 1;   // share of the sunlight a shadow takes away; 0: no shadows

    void Fields(FieldVisitor& f) {
        f("sunElevation", sunElevation, Range(1, 90));
        f("sunAzimuth", sunAzimuth, Range(-180, 180));
        f("sunColor", sunColor);
        f("sunIntensity", sunIntensity, Min(0));
        f("skyAmbient", skyAmbient, Min(0));
        f("groundAmbient", groundAmbient);
        f("fogStart", fogStart, Min(0));
        f("fogEnd", fogEnd, Min(0));
        f("shadowDistance", shadowDistance, Range(1, 1000));
        f("shadowStrength", shadowStrength, Range(0, 1));
    }
};

}  // namespace lf
