/*
 * Works out an effect's particles from the play time instead of simulating them. Play, Stop and
 * Clear just record moments on the play clock, which Update advances. CollectParticles compares
 * each possible birth time with those moments and builds the survivors with MakeParticle, whose
 * random numbers come from hashing the seed, play number, cycle and index. The same arithmetic in
 * LastBirth tells Update when the last particle has died and the effect has finished.
 */
#include "engine/graphics/ParticleEffect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LF_REGISTER_COMPONENT(ParticleEffect);

namespace {

// Scrambles the bits so that neighbouring inputs, such as index 4 and 5, give unrelated numbers.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1.
float Unit(std::uint64_t h) { return static_cast<float>(h >> 40) / static_cast<float>(1 << 24); }

constexpr double NEVER = std::numeric_limits<double>::infinity();
// A looping effect that runs for hours would otherwise walk every cycle.
constexpr long long MAX_CYCLES_ALIVE = 256;

}  // namespace

void ParticleEffect::Fields(FieldVisitor& f) {
    f("duration", _duration, Min(0));
    f("looping", _looping);
    f("playOnAwake", _playOnAwake);
    f("destroyOnFinish", _destroyOnFinish);
    f("count", _count, Min(0));
    f("lifetime", _lifetime, Min(0));
    f("speed", _speed, Min(0));
    f("size", _size, Min(0));
    f("color", _color);
    f("fadeOut", _fadeOut);
    f("spread", _spread, Range(0, 180));
    f("gravity", _gravity);
    f("seed", _seed);
    f("blend", _blend);
}

void ParticleEffect::Operations(OperationList<ParticleEffect>& ops) {
    ops("Play", &ParticleEffect::Play);
    ops("Stop", &ParticleEffect::Stop);
    ops("Clear", &ParticleEffect::Clear);
}

void ParticleEffect::OnEnable() {
    if (_playOnAwake) {
        // Play does nothing while playing, so the flag is cleared first to make enabling restart
        // the effect.
        _playing = false;
        Play();
    }
}

void ParticleEffect::Play() {
    if (_playing) return;
    _playing = true;
    _everPlayed = true;
    _finished = false;
    _time = 0;
    _stoppedAt = -1;
    _clearedAt = -1;
    // The play number feeds the hash, so each play scatters its particles differently while a
    // rerun repeats them.
    ++_plays;
}

void ParticleEffect::Stop() {
    if (!_playing) return;
    _playing = false;
    // Recorded only for a stop in mid-play. A play that runs out its duration leaves this
    // negative, and all of its particles count as emitted.
    _stoppedAt = _time;
}

void ParticleEffect::Clear() { _clearedAt = _time; }

// With duration 1 and count 20, particle 5 of cycle 2 is born at 2 + 5/20 = 2.25 seconds. Needs a
// count above 0, which callers check.
double ParticleEffect::BirthTime(long long cycle, int index) const {
    if (_duration <= 0) return 0;  // a burst
    const double d = _duration;
    return static_cast<double>(cycle) * d + d * index / static_cast<double>(_count);
}

// A particle due at the very moment of the stop is not emitted, so a burst stopped at time 0 shows
// nothing.
bool ParticleEffect::Emitted(double birth) const { return _stoppedAt < 0 || birth < _stoppedAt; }

double ParticleEffect::LastBirth() const {
    if (_duration <= 0) return Emitted(0) ? 0 : -1;
    const double step = _duration / static_cast<double>(_count);
    double last = _looping ? NEVER : (_count - 1) * step;
    // Finds the last birth strictly before the stop, to agree with Emitted. With duration 1 and
    // count 4 the step is 0.25: a stop at 0.6 gives 0.5, a stop at 0.5 gives 0.25, and a stop at 0
    // gives a negative time, meaning none.
    if (_stoppedAt >= 0) last = std::min(last, (std::ceil(_stoppedAt / step) - 1) * step);
    return last;
}

bool ParticleEffect::IsAlive() const {
    if (_playing) return true;
    if (!_everPlayed || _count <= 0) return false;
    const double last = LastBirth();
    // Nothing was born, or even the youngest particle was cleared.
    if (last < 0 || last < _clearedAt) return false;
    return _time < last + _lifetime;
}

void ParticleEffect::Update() {
    // True until the first Play, so an effect that has never played raises no event.
    if (_finished) return;
    _time += GetEngine().GetTime().DeltaTime();
    if (_playing && !_looping && _time >= _duration) _playing = false;
    if (_playing || IsAlive()) return;
    // Set before the event, because a listener may call Play, which resets it for the new run.
    _finished = true;
    Finished.Raise();
    if (_destroyOnFinish) Destroy(GetGameObject());
}

ParticleEffect::Particle ParticleEffect::MakeParticle(long long cycle, int index, float age) const {
    std::uint64_t h =
        Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(_seed)) << 32 | _plays);
    h = Mix(h ^ static_cast<std::uint64_t>(cycle));
    h = Mix(h ^ static_cast<std::uint64_t>(index));
    const float u = Unit(h);
    const float v = Unit(Mix(h + 1));
    const float w = Unit(Mix(h + 2));
    // Uniform over the spherical cap within `spread` of up.
    const float cosTheta = 1 - u * (1 - std::cos(_spread * Mathf::Deg2Rad));
    // Rounding could push the difference slightly below 0, and the root would then be NaN.
    const float sinTheta = std::sqrt(Mathf::Max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = 2 * Mathf::PI * v;
    const Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    // Spreads speeds from 0.75 to 1.25 times the authored one.
    const float speed = _speed * (0.75f + 0.5f * w);
    const Transform& t = GetTransform();
    Particle p;
    // Uses the object's present transform, so particles in flight move and turn with it, while
    // gravity pulls along the world's down.
    p.position = t.Position() + t.Rotation() * local * (speed * age) +
                 Vector3::Down() * (0.5f * _gravity * age * age);
    p.age = age;
    p.normalizedAge = _lifetime > 0 ? Mathf::Clamp01(age / _lifetime) : 1.0f;
    p.size = _size;
    p.color = _color;
    if (_fadeOut) p.color.a *= 1 - p.normalizedAge;
    return p;
}

// Appends to the list without emptying it first.
void ParticleEffect::CollectParticles(std::vector<Particle>& out) const {
    if (!_everPlayed || _count <= 0 || _lifetime <= 0) return;
    const double now = _time;
    const double oldest = std::max(now - _lifetime, _clearedAt);
    long long firstCycle = 0;
    long long lastCycle = 0;
    if (_looping && _duration > 0) {
        lastCycle = static_cast<long long>(std::floor(now / _duration));
        // Skips cycles too old to matter: with duration 1, lifetime 0.6 and 5.3 seconds played,
        // the oldest live birth is 4.7, so only cycles 4 and 5 are walked.
        firstCycle = std::max(0LL, static_cast<long long>(std::floor(oldest / _duration)));
        firstCycle = std::max(firstCycle, lastCycle - MAX_CYCLES_ALIVE);
    }
    for (long long c = firstCycle; c <= lastCycle; ++c)
        for (int i = 0; i < _count; ++i) {
            const double birth = BirthTime(c, i);
            if (birth > now || !Emitted(birth) || birth < _clearedAt) continue;
            const double age = now - birth;
            if (age >= _lifetime) continue;
            out.push_back(MakeParticle(c, i, static_cast<float>(age)));
        }
}

std::vector<ParticleEffect::Particle> ParticleEffect::Particles() const {
    std::vector<Particle> out;
    CollectParticles(out);
    return out;
}

}  // namespace lf
