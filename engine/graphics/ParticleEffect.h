#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/graphics/ParticleBlend.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// A burst or stream of coloured quads. `count` particles are emitted evenly
// over `duration` (all at once when it is 0), again each cycle when
// looping. Each flies from the effect's object along a direction within
// `spread` degrees of the object's up axis, at about `speed`, pulled down
// by `gravity`, for `lifetime` seconds. Particles are not stored: the list
// is worked out from the seed and the time played, so it is the same on
// every run. A copy with `destroyOnFinish` removes its object once it has
// stopped and its last particle has died. `blend` says whether the quads glow
// (Additive, the default) or are lit like dust (Lit).
//
// Authored fields: "duration", "looping", "playOnAwake", "destroyOnFinish",
// "count", "lifetime", "speed", "size", "color", "fadeOut", "spread",
// "gravity", "seed", "blend".
class ParticleEffect final : public Behaviour {
public:
    struct Particle {
        Vector3 position;  // world
        float age;         // seconds
        float normalizedAge;
        float size;
        Color color;
    };

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<ParticleEffect>& ops);
    void OnEnable() override;
    void Update() override;

    // Starts emitting from the beginning, unless already playing.
    void Play();
    // Stops emitting; particles in flight live out their lifetime.
    void Stop();
    // Drops the particles in flight.
    void Clear();
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still in flight.
    bool IsAlive() const;

    float Duration() const { return _duration; }
    bool Looping() const { return _looping; }
    bool PlayOnAwake() const { return _playOnAwake; }
    bool DestroyOnFinish() const { return _destroyOnFinish; }
    void SetDestroyOnFinish(bool destroy) { _destroyOnFinish = destroy; }
    int Count() const { return _count; }
    float Lifetime() const { return _lifetime; }
    float Speed() const { return _speed; }
    float Size() const { return _size; }
    const Color& GetColor() const { return _color; }
    ParticleBlend Blend() const { return _blend; }
    void SetBlend(ParticleBlend blend) { _blend = blend; }
    // Seconds since the last Play.
    float PlayTime() const { return _time; }

    // The particles in flight now, for the renderer.
    std::vector<Particle> Particles() const;
    void CollectParticles(std::vector<Particle>& out) const;

    // Raised once a play has stopped and its last particle has died.
    Event<> Finished;

private:
    // When particle `index` of cycle `cycle` is born, in seconds of play time.
    double BirthTime(long long cycle, int index) const;
    bool Emitted(double birth) const;
    // When the last particle of this play is born; negative: none is.
    double LastBirth() const;
    Particle MakeParticle(long long cycle, int index, float age) const;

    float _duration = 1;
    bool _looping = false;
    bool _playOnAwake = true;
    bool _destroyOnFinish = false;
    int _count = 20;
    float _lifetime = 0.6f;
    float _speed = 4;
    float _size = 0.2f;
    Color _color = Color::White();
    bool _fadeOut = true;
    float _spread = 180;
    float _gravity = 0;
    int _seed = 0;
    ParticleBlend _blend = ParticleBlend::Additive;

    bool _playing = false;
    bool _everPlayed = false;
    bool _finished = true;
    float _time = 0;
    double _stoppedAt = -1;  // play time of Stop(); negative: not stopped
    double _clearedAt = -1;  // particles born before this are gone
    std::uint32_t _plays = 0;
};

}  // namespace lf
