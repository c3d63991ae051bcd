/*
 * Emits particles over time and draws them as sprites. Play and EmitAt enter a system in the
 * shared busy set; AdvanceAll then steps each member once a frame, and Advance drops the dead,
 * emits what is due and lets Finish take the system out when nothing is left. A particle keeps
 * only its birth values and its birth time on m_clock, so Draw works out place, size and colour
 * from its age. With worldSpace, Add converts the birth values to the world; otherwise they stay
 * local and Draw applies the object's current matrix.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Painter.h"

namespace vmag {
namespace {

// EmitFor subtracts the length of a loop until the round time falls below it, so a length near
// zero would take a huge number of passes. With 0.01 a frame of 0.1 s takes about ten.
constexpr float kMinLoop = 0.01f;

// What a particle, which always faces the camera, takes over from a transform.
struct FlatPose {
    float scale;
    float angle;

    // The longer of the x and y axes gives the scale. The turn comes from the y axis, which has
    // heading 90 when the object is not rotated, hence the 90 taken off.
    explicit FlatPose(const Mat4& pose)
        : scale(std::max(Length(Vec3(pose[0])), Length(Vec3(pose[1])))), angle(Heading(Vec2(pose[1])) - 90) {}
};

}  // namespace

REGISTER_TYPE(ParticleSystem);

const FrameSystem ParticleSystem::s_system(Phase::Presentation, AdvanceAll);
ActiveSet<ParticleSystem> ParticleSystem::s_busy;

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Play() {
    for (const auto& system : Family()) system->Begin();
}

void ParticleSystem::Stop() {
    for (const auto& system : Family()) system->m_emitting = false;
}

void ParticleSystem::Clear() {
    for (const auto& system : Family()) system->m_particles.clear();
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

// Joining the busy set is what makes these particles age and vanish, as the system may not be
// playing. m_played is left alone, so particles emitted without a Play do not trigger whenDone.
void ParticleSystem::EmitAt(Vec3 position, int count) {
    if (!IsActiveAndEnabled()) return;
    for (int i = std::min(count, maxParticles); i > 0; --i) Add(position, 0);
    s_busy.Add(*this, m_ticket);
}

Vec3 ParticleSystem::ParticlePosition(int index) const {
    const Particle& particle = m_particles.at(index);
    const Vec3 position = PositionAt(particle, AgeOf(particle));
    return worldSpace ? position : Owner().ToWorld(position);
}

void ParticleSystem::Draw(Painter& painter) {
    if (m_particles.empty()) return;
    // World particles took on the object's scale and turn in Add; applying its matrix here would
    // count them twice.
    const Mat4 space = worldSpace ? Mat4(1) : Owner().WorldMatrix();
    const FlatPose carrier(space);
    const Color tint = Tint();
    const Paint paint = PaintFor(nullptr);

    for (const Particle& particle : m_particles) {
        const Sprite* picture = particle.sprite ? particle.sprite.Pointer() : Picture();
        if (!picture) continue;
        const float age = AgeOf(particle);
        const float life = Ratio(age, particle.lifetime);
        const float width =
            particle.size * carrier.scale * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(life));
        // Scales both sides alike: a picture of 64 by 32 pixels at width 0.5 becomes 0.5 by 0.25.
        Vec2 extent = picture->pixelSize * (width / picture->pixelSize.x);

        Vec2 up = FromHeading(90 + carrier.angle + particle.angle + particle.spin * age);
        if (alignToVelocity) {
            const Vec2 velocity(space * Vec4(VelocityAt(particle, age), 0));
            // A particle at rest has no direction to normalize, so it keeps the heading from its
            // angle and spin.
            if (!Same(velocity, Vec2(0))) up = Normalized(velocity);
            extent.y += Length(velocity) * stretch;
        }
        const Vec4 position = space * Vec4(PositionAt(particle, age), 1);
        // The first column is the sprite's right, which is `up` turned a quarter clockwise: up (0,
        // 1) gives right (1, 0).
        painter.SetWorldTransform(Mat4({up.y, -up.x, 0, 0}, {up.x, up.y, 0, 0}, {0, 0, 1, 0}, position));
        painter.DrawSprite(*picture, picture->Area(extent), tint * particle.color * colorOverLife.Evaluate(life),
                           paint);
    }
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    using Self = ParticleSystem;
    type.Base<Renderer>();
    type.Field("playOnEnable", &Self::playOnEnable);
    type.Field("loop", &Self::loop);
    type.Field("delay", &Self::delay);
    type.Field("duration", &Self::duration);
    type.Field("rate", &Self::rate);
    type.Field("ratePerUnit", &Self::ratePerUnit);
    type.Field("bursts", &Self::bursts);
    type.Field("maxParticles", &Self::maxParticles);
    type.Field("worldSpace", &Self::worldSpace);
    type.Field("realTime", &Self::realTime);
    type.Field("whenDone", &Self::whenDone);
    type.Field("radius", &Self::radius);
    type.Field("box", &Self::box);
    type.Field("direction", &Self::direction);
    type.Field("spread", &Self::spread);
    type.Field("speed", &Self::speed);
    type.Field("lifetime", &Self::lifetime);
    type.Field("drag", &Self::drag);
    type.Field("gravity", &Self::gravity);
    type.Field("drift", &Self::drift);
    type.Field("size", &Self::size);
    type.Field("angle", &Self::angle);
    type.Field("spin", &Self::spin);
    type.Field("alignToVelocity", &Self::alignToVelocity);
    type.Field("stretch", &Self::stretch);
    type.Field("sprites", &Self::sprites);
    type.Field("colors", &Self::colors);
    type.Field("sizeOverLife", &Self::sizeOverLife);
    type.Field("colorOverLife", &Self::colorOverLife);
    type.Property("isPlaying", &Self::IsPlaying);
    type.Property("particleCount", &Self::ParticleCount);
    type.Operation("Play", &Self::Play);
    type.Operation("Stop", &Self::Stop);
    type.Operation("Clear", &Self::Clear);
    type.Operation("Emit", &Self::Emit);
    type.Rule(&Self::CheckSettings);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    s_busy.Remove(m_ticket);
    m_particles.clear();
    m_emitting = m_played = false;
}

void ParticleSystem::CheckSettings(Problems& problems) const {
    if ((rate > 0 || ratePerUnit > 0) && !loop && duration <= 0)
        problems.push_back("a rate needs a duration or a loop");
    if ((rate > 0 || ratePerUnit > 0 || !bursts.empty()) && !Picture() && sprites.empty()) {
        problems.push_back("its particles have no sprite");
    }
}

// Emission waits for the end of the frame, when whoever took the object from a pool has placed it.
void ParticleSystem::Begin() {
    if (!IsActiveAndEnabled() || (loop && m_emitting)) return;
    m_emitting = m_played = true;
    m_roundTime = -delay;
    m_owed = 0;
    // Marks the next step as the first one, and keeps ratePerUnit from counting the way from where
    // the object was last time.
    m_lastPosition.reset();
    s_busy.Add(*this, m_ticket);
}

void ParticleSystem::AdvanceAll() {
    s_busy.ForEach([](ParticleSystem& system) { system.Advance(); });
}

void ParticleSystem::Advance() {
    const float seconds = realTime ? Clock::RealDelta() : Clock::Delta();
    m_clock += seconds;
    // The dead go before anything is emitted, since they would still count towards maxParticles.
    // Finish comes last because it may deactivate or destroy the object.
    std::erase_if(m_particles, [&](const Particle& particle) { return AgeOf(particle) >= particle.lifetime; });
    if (m_emitting) EmitFor(seconds);
    if (!IsPlaying()) Finish();
}

void ParticleSystem::EmitFor(float seconds) {
    const bool isFirstFrame = !m_lastPosition;
    const Vec3 here = Position();
    const Vec3 before = m_lastPosition.value_or(here);
    m_lastPosition = here;

    // The first frame counts the bursts at its very start, also when time stands still.
    const float length = RoundLength();
    const float from = m_roundTime;
    m_roundTime += seconds;
    // EmitBursts leaves out its lower bound, so without the step back a burst at time 0 would be
    // missed when there is no delay.
    EmitBursts(isFirstFrame ? from - 1 : from, m_roundTime);
    // Counts only the part of the frame inside the round. From -0.1 to 0.2 gives 0.2 s; a single
    // round of 1 s going from 0.9 to 1.2 gives 0.1 s.
    const float streamed = (loop ? m_roundTime : std::min(m_roundTime, length)) - std::max(from, 0.0f);
    if (streamed > 0) EmitStream(streamed, before, here);

    // Carries the overshoot into the next round: at length 1, a time of 1.1 becomes 0.1, and the
    // bursts from the start up to 0.1 fire again.
    while (loop && m_roundTime >= length) {
        m_roundTime -= length;
        EmitBursts(-1, m_roundTime);
    }
    if (m_roundTime >= length) m_emitting = false;
}

// Spreads the births over the frame's time and the object's way, so that a fast emitter leaves no clumps.
void ParticleSystem::EmitStream(float seconds, Vec3 from, Vec3 to) {
    m_owed += rate * seconds + ratePerUnit * Distance(from, to);
    // At 30 a second, a step of 0.05 s owes 1.5: one is born and 0.5 stays owed, so the next such
    // step gives two. Whole particles above the cap are dropped, not carried over.
    const int count = Clamp(FloorToInt(m_owed), 0, maxParticles);
    m_owed -= std::floor(m_owed);
    for (int i = 1; i <= count; ++i) {
        // Two births over 0.1 s get shares 0.5 and 1: one halfway along and already 0.05 s old,
        // one at the end with age 0.
        const float share = static_cast<float>(i) / static_cast<float>(count);
        Add(Lerp(from, to, share), seconds * (1 - share));
    }
}

// Those after `from`, up to and including `to`.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        if (burst.time > from && burst.time <= to) Emit(CeilToInt(burst.count));
    }
}

void ParticleSystem::Add(Vec3 position, float age) {
    static RandomGenerator random("particles");
    if (ParticleCount() >= maxParticles) return;

    Particle& particle = m_particles.emplace_back(Make(random));
    particle.birthTime = m_clock - age;
    if (worldSpace) {
        const Mat4& pose = Owner().WorldMatrix();
        const FlatPose flat(pose);
        // The zero as fourth component turns and scales the offset without moving it, as
        // `position` already holds the place.
        particle.origin = position + Vec3(pose * Vec4(particle.origin, 0));
        particle.velocity = pose * Vec4(particle.velocity, 0);
        particle.size *= flat.scale;
        particle.angle += flat.angle;
    } else {
        particle.origin += Owner().ToLocal(position);
    }
}

void ParticleSystem::Finish() {
    const bool ends = m_played && whenDone != Ending::Stay;
    // Returning before the removal keeps this system in the busy set, so the question is asked
    // again each frame until the whole family is done.
    if (ends && std::ranges::any_of(Family(), [](const auto& system) { return system->IsPlaying(); })) return;

    s_busy.Remove(m_ticket);
    // Reset before the object is acted on, so that one Play brings about at most one ending.
    m_played = false;
    if (ends && whenDone == Ending::Deactivate) Owner().SetActive(false);
    if (ends && whenDone == Ending::Destroy) Destroy(Ref<Object>(Owner()));
}

float ParticleSystem::RoundLength() const {
    if (loop) return duration > 0 ? std::max(duration, kMinLoop) : 1;
    float length = duration;
    // A single round lasts at least until its last burst: duration 0.5 with a burst at 2 gives 2.
    // Otherwise emission would end before that burst was due.
    for (const ParticleBurst& burst : bursts) length = std::max(length, burst.time);
    return length;
}

}  // namespace vmag
