/*
 * Shakes an object by moving its local position through random offsets and back to the local
 * origin. The shorter overloads fill in the curve or the axes and end in the longest one, which
 * keeps one entry in m_shakes for each target and decides whether a new shake may replace the
 * running one. ShakeSteps then does the motion over the following frames.
 */
#include "game/run/GameManager.h"

namespace vmag {
namespace {

constexpr float SHAKE_DURATION = 0.03f;
constexpr float SHAKE_BASE_STRENGTH = 0.25f;
constexpr float SHAKE_FLIP_RANGE = 90;

}  // namespace

void GameManager::ShakeCamera(int shakes, float intensity, Vec2 axisMultiplier) {
    Shake(cameraShakeHolder, shakes, intensity, axisMultiplier);
}

void GameManager::Shake(Ref<Object> target, int shakes, float intensity, Vec2 axisMultiplier) {
    Shake(target, shakes, intensity, axisMultiplier, shakeIntensityCurve);
}

void GameManager::Shake(Ref<Object> target, int shakes, float intensity, const Curve& intensityCurve) {
    Shake(target, shakes, intensity, {1, 1}, intensityCurve);
}

void GameManager::Shake(Ref<Object> target, int shakes, float intensity, Vec2 axisMultiplier,
                        const Curve& intensityCurve) {
    if (!target) return;
    // Ended shakes go first, or a strong one would go on blocking weaker ones after it stopped.
    std::erase_if(m_shakes, [](const RunningShake& shake) { return shake.routine.IsDone(); });
    const auto running = std::ranges::find(m_shakes, target, &RunningShake::target);
    const float priority = intensity * shakes;
    // Three shakes at 2 (priority 6) hold off five at 1 (priority 5); an equal priority replaces
    // the running shake.
    if (running != m_shakes.end() && running->priority > priority) return;

    RunningShake& shake = running != m_shakes.end() ? *running : m_shakes.emplace_back(RunningShake{target});
    shake.priority = priority;
    Restart(shake.routine, ShakeSteps(target, shakes, intensity, axisMultiplier, intensityCurve));
}

// The curve comes by value, because the coroutine may outlive the caller's curve.
Routine GameManager::ShakeSteps(Ref<Object> target, int shakes, float intensity, Vec2 axisMultiplier,
                                Curve intensityCurve) {
    float angle = Random::Range(0.f, 360.f);
    for (int step = 0; step <= shakes && target; ++step) {
        angle += 180 + Random::Range(-SHAKE_FLIP_RANGE, SHAKE_FLIP_RANGE);
        const float strength = intensityCurve.Evaluate(Ratio(step, shakes + 1)) * SHAKE_BASE_STRENGTH * intensity;
        const Vec3 from(XY(target->LocalPosition()), 0);
        // The loop makes one leg more than `shakes`, and that last leg leads back to the origin.
        const Vec3 to = step == shakes ? kZero : Vec3(axisMultiplier * FromHeading(angle) * strength, 0);

        for (float time = 0; time < SHAKE_DURATION && target;) {
            target->SetLocalPosition(Lerp(from, to, shakeCurve.Evaluate(time / SHAKE_DURATION)));
            time += Clock::Delta();
            co_await NextFrame();
        }
        if (target) target->SetLocalPosition(to);
    }
}

}  // namespace vmag
