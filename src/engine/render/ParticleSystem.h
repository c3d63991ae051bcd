#pragma once

#include <optional>
#include <vector>

#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"

namespace vmag {

// Content: [time, count]
struct ParticleBurst {
    float time = 0;
    float count = 0;

    static void Describe(Type<ParticleBurst>& type);
};

// Emits sprites that face the camera. They take on the object's scale and turn, and vanish when it is deactivated.
class ParticleSystem : public Renderer, public ParticleStyle {
public:
    enum class Ending { Stay, Deactivate, Destroy };

    bool playOnEnable = true;
    bool loop = false;
    float delay = 0;
    float duration = 0;     // of one round of emission; if unset, up to the last burst, or 1 s for a loop
    float rate = 0;         // particles a second
    float ratePerUnit = 0;  // particles for each unit the object moves
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    bool worldSpace = true;  // otherwise the particles move with the object
    bool realTime = false;
    // What becomes of the object once this system has played and it and those below it have no particles left.
    Ending whenDone = Ending::Stay;

    // These four also act on the active systems below this one. Play starts over unless a loop is already running;
    // on an inactive object it does nothing.
    void Play();
    void Stop();  // ends emission; the particles live on
    void Clear();
    void StopAndClear();
    // Emitting, or showing particles.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    bool IsEmitting() const { return m_emitting; }

    // Adds particles to this system alone, playing or not; around the object, or around a point in the world.
    void Emit(int count) { EmitAt(Position(), count); }
    void EmitAt(Vec3 position, int count);

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    // In the world.
    Vec3 ParticlePosition(int index) const;

    void Draw(Painter& painter) override;

    static void Describe(Type<ParticleSystem>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void CheckSettings(Problems& problems) const;

    std::vector<Ref<ParticleSystem>> Family() const { return Owner().GetAllInChildren<ParticleSystem>(); }
    void Begin();
    static void AdvanceAll();
    void Advance();
    void EmitFor(float seconds);
    void EmitStream(float seconds, Vec3 from, Vec3 to);
    void EmitBursts(float from, float to);
    void Add(Vec3 position, float age);
    void Finish();
    float RoundLength() const;
    float AgeOf(const Particle& particle) const { return static_cast<float>(m_clock - particle.birthTime); }

    static const FrameSystem s_system;
    static ActiveSet<ParticleSystem> s_busy;
    ActiveSet<ParticleSystem>::Ticket m_ticket;

    std::vector<Particle> m_particles;
    double m_clock = 0;
    float m_roundTime = 0;  // negative during the delay
    float m_owed = 0;       // the fraction of a particle that the rates have left over
    std::optional<Vec3> m_lastPosition;
    bool m_emitting = false;
    bool m_played = false;
};

}  // namespace vmag
