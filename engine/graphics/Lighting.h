#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/graphics/LightSettings.h"

namespace lf {

class Engine;

// A level's light: the sun (with its shadows), the ambient light and the fog,
// as the renderer draws them. The first enabled one in an engine counts; a scene
// without one is drawn with the defaults of LightSettings.
//
// Authored fields: those of LightSettings ("sunElevation", "sunAzimuth", "sunColor",
// "sunIntensity", "skyAmbient", "groundAmbient", "fogStart", "fogEnd",
// "shadowDistance", "shadowStrength").
class Lighting final : public Behaviour {
public:
    // The settings to draw this engine's scene with.
    static LightSettings Current(Engine& engine);

    void Fields(FieldVisitor& f) override { _settings.Fields(f); }
    std::string Check() const override;
    void OnEnable() override;
    void OnDisable() override;

    const LightSettings& Settings() const { return _settings; }
    void SetSettings(const LightSettings& settings) { _settings = settings; }

private:
    LightSettings _settings;
};

}  // namespace lf
