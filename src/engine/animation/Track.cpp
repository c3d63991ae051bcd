/*
 * Reads and writes one field of an entity from timed keys. Begin stores the field's value as the
 * start of the blend and as what Undo restores, so it has to come before Show and Undo. Each read
 * or write goes through CurrentPlace, which gives nothing once the target is gone, and the write
 * is then skipped.
 */
#include "engine/animation/Track.h"

#include "engine/scene/Object.h"

namespace vmag {
namespace {

template <class T>
constexpr bool kGlides = std::is_floating_point_v<T> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                         std::is_same_v<T, Vec4> || std::is_same_v<T, Color>;

bool Glides(const Value& value) {
    return std::visit([]<class T>(const T&) { return kGlides<T>; }, value);
}

Value Mix(const Value& from, const Value& to, float share) {
    return std::visit(
        [&]<class T>(const T& start) -> Value {
            if constexpr (kGlides<T>) {
                // Unclamped, because Back and Elastic easing leave the range 0..1.
                if (const T* end = std::get_if<T>(&to)) return LerpUnclamped(start, *end, share);
            }
            return start;
        },
        from);
}

// Angles read back in 0..360, which may be a whole turn away from the keys.
void Unwind(Value& angles, const Value& near) {
    // An angle of 350 near a key of 10 becomes 10 - 20 = -10, so the blend takes the short way
    // round.
    const auto nearest = [](float angle, float to) { return to + DeltaAngle(to, angle); };
    if (auto* angle = std::get_if<float>(&angles)) *angle = nearest(*angle, std::get<float>(near));
    if (auto* euler = std::get_if<Vec3>(&angles)) {
        for (int axis = 0; axis < 3; ++axis) (*euler)[axis] = nearest((*euler)[axis], std::get<Vec3>(near)[axis]);
    }
}

}  // namespace

Track::Track(std::string trackName, Entity& target, std::string field)
    : name(std::move(trackName)),
      m_target(target),
      m_field(std::move(field)),
      m_place(Place(target).Find(m_field).value()),
      m_isRotation(m_target.As<Object>() && m_field.starts_with("rotation")) {
    // For a field "a.b.c" this looks at "a" and then "a.b". One step that is neither simple nor a
    // record makes CurrentPlace look the path up anew each time.
    for (size_t dot = m_field.find('.'); dot != std::string::npos; dot = m_field.find('.', dot + 1)) {
        const TypeInfo::Kind kind = Place(target).Find(m_field.substr(0, dot))->Info().kind;
        m_mayMove |= kind != TypeInfo::Kind::Simple && kind != TypeInfo::Kind::Record;
    }
}

std::optional<Place> Track::CurrentPlace() const {
    if (!m_target) return std::nullopt;
    return m_mayMove ? Place(*m_target).Find(m_field) : m_place;
}

void Track::Write(const Value& value) const {
    if (const auto place = CurrentPlace()) place->Set(value);
}

void Track::Begin(const Track* interrupted) {
    const auto place = CurrentPlace();
    m_blendFrom = place ? place->Get() : Value();
    // If a field that held 1 is cut short at 3, the new blend starts from 3, but Undo still
    // restores 1.
    m_before = interrupted ? interrupted->m_before : m_blendFrom;
    if (m_isRotation) Unwind(m_blendFrom, keys.front().value);
}

void Track::Show(float time, float weight) const {
    if (Glides(keys.front().value)) {
        Write(weight < 1 ? Mix(m_blendFrom, Sample(time), weight) : Sample(time));
    } else if (time >= keys.front().time) {
        Write(Sample(time));
    }
}

Value Track::Sample(float time) const {
    // The key found is strictly later than `time`, so the span divided by below is never 0. Of
    // several keys at one time, the last one counts.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end()) return last.value;
    return Mix(last.value, next->value, Eased(next->ease, InverseLerp(last.time, next->time, time)));
}

}  // namespace vmag
