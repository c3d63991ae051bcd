/*
 * Scores places for the head by cost and returns the cheapest. ChooseCourse drops dangers too far
 * off to matter, then prices the previous heading and 24 points around the head. Each price sums
 * danger, aim, lure, height and a small reluctance to change. Nothing is kept between calls, so
 * steadiness depends on the caller passing its last choice back as `heading`.
 */
#include "drive/pilot/Course.h"

#include <limits>

namespace vmag {
namespace {

constexpr float kLookAhead = 0.7f;
constexpr int kLookAheadSteps = 10;
constexpr float kHeadRadius = 0.3f;
// A miss by less than this still feels like a danger.
constexpr float kComfort = 0.3f;
constexpr float kDangerWeight = 30;
constexpr float kShotSpeed = 12;
// Pickups home in from about this far.
constexpr float kPickupReach = 1.6f;
constexpr float kHomeHeight = 2.3f;

float Danger(const std::vector<Glance::Thing>& dangers, float age, Vec2 from, Vec2 to) {
    float total = 0;
    for (const Glance::Thing& danger : dangers) {
        float worst = 0;
        for (int step = 1; step <= kLookAheadSteps; ++step) {
            const float time = kLookAhead * step / kLookAheadSteps;
            // The danger's travel is taken off the head's place instead of moving its shape, so
            // the shape can stay as it was glanced. `age` adds the travel since the glance.
            const Vec2 relative = MoveTowards(from, to, kFingerSpeed * time) - danger.velocity * (age + time);
            const float gap = Distance(relative, danger.shape.ClosestPoint(relative)) - kHeadRadius;
            // A gap of 0.15 gives a closeness of 0.5, squared 0.25. That costs 0.28 at the first
            // step (0.07 s) but 0.125 at the last (0.7 s), so near trouble outweighs later
            // trouble.
            const float closeness = Clamp01(1 - gap / kComfort);
            worst = std::max(worst, closeness * closeness * (1.2f - time));
        }
        // Only the worst step of a danger counts, so a slow one is not charged ten times, while
        // separate dangers add up.
        total += worst * danger.weight;
    }
    return total;
}

// How far a place is from the line of fire of the handiest target above it.
float AimError(const Glance& glance, float age, Vec2 place) {
    // Without targets this draws the head towards x = 0. With targets, 4 is the ceiling, also when
    // none is at least 0.5 above.
    float best = glance.targets.empty() ? std::abs(place.x) * 0.3f : 4;
    for (const Glance::Thing& target : glance.targets) {
        const float height = target.CenterAfter(age).y - place.y;
        if (height < 0.5f) continue;
        // Aims ahead of the target: one 6 units up is judged where it will be 0.5 s later.
        best = std::min(best, std::abs(target.CenterAfter(age + height / kShotSpeed).x - place.x) + 0.05f * height);
    }
    return best;
}

float Lure(const Glance& glance, float age, Vec2 place) {
    float best = 0;
    for (const Glance::Thing& pickup : glance.pickups) {
        const float beyondReach = std::max(0.f, Distance(pickup.CenterAfter(age + 0.3f), place) - kPickupReach);
        // With weight 4, a pickup 2.6 away is 1 beyond reach and lures by 4 * 3.5 = 14.
        best = std::max(best, pickup.weight * (4 - 0.5f * beyondReach));
    }
    return best;
}

}  // namespace

Vec2 ChooseCourse(const Glance& glance, float age, Vec2 head, Vec2 heading, const Rect& field) {
    std::vector<Glance::Thing> near = glance.dangers;
    std::erase_if(near, [&](const Glance::Thing& danger) {
        return Distance(head, danger.shape.ClosestPoint(head)) > 3 + Length(danger.velocity) * (age + kLookAhead);
    });

    Vec2 best = head;
    float lowest = std::numeric_limits<float>::max();
    const auto consider = [&](Vec2 place, float reluctance) {
        place = glm::clamp(place, field.Min(), field.Max());
        const float cost = kDangerWeight * Danger(near, age, head, place) + AimError(glance, age, place) -
                           Lure(glance, age, place) + 0.25f * std::abs(place.y - field.y - kHomeHeight) + reluctance;
        // Ties keep the earlier place, and the heading goes first.
        if (cost >= lowest) return;
        lowest = cost;
        best = place;
    };

    consider(heading, 0);
    for (const float reach : {0.25f, 0.8f, 1.8f}) {
        for (float angle = 0; angle < 360; angle += 45)
            consider(head + FromHeading(angle) * reach, 0.05f + 0.05f * reach);
    }
    return best;
}

}  // namespace vmag
