/*
 * Spreads one health value over a row of cores, each standing for an equal slice, with index 0 as
 * the top slice and so the first to break. Losses arrive in HealthChange, which recolours, damages
 * or breaks cores; gains arrive in HealthGained, which repairs them from the bottom slice up.
 * Breaking a core freezes the row's layout for a while, and OnFrame closes the gap when the wait
 * is over. OnFrame also plays the intro that reveals the cores one by one.
 */
#include "game/hud/SegmentedHealtBar.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/hud/PopupManager.h"
#include "game/pools/Poolers.h"
#include "game/run/Health.h"

namespace vmag {
namespace {

// Shares of one segment's health.
constexpr float kWholeFrom = 0.95f;
// Both limits are inclusive. Between this one and kWholeFrom a core already looks damaged but
// keeps its own colour.
constexpr float kWarningUpTo = 0.6f;
constexpr float kDangerUpTo = 0.3f;

constexpr float kIntroPitchStep = 0.05f;

// Picked by the index of the core that breaks, not by how many remain. The strings must match the
// Name of a popup, since the manager ignores unknown names.
std::string_view BannerFor(int segmentID) {
    return segmentID == 1 ? "2CoresLeft" : segmentID == 4 ? "5CoresLeft" : "CoreLost";
}

void SetLocalY(Object& object, float y) {
    const Vec3 position = object.LocalPosition();
    object.SetLocalPosition({position.x, y, position.z});
}

}  // namespace

REGISTER_TYPE(SegmentedHealtBar);

void SegmentedHealtBar::Describe(Type<SegmentedHealtBar>& type) {
    using Bar = SegmentedHealtBar;
    type.Field("PlayerHealth", &Bar::PlayerHealth).Required();
    type.Field("SegmentHolder", &Bar::SegmentHolder).Required();
    type.Field("GlowImage", &Bar::GlowImage).Required();
    type.Field("Segments", &Bar::Segments);
    type.Field("Head", &Bar::Head).Required();
    type.Field("Tail", &Bar::Tail).Required();
    type.Field("reverseSegmentDestruction", &Bar::reverseSegmentDestruction);
    type.Field("warningColor", &Bar::warningColor);
    type.Field("dangerColor", &Bar::dangerColor);
    type.Field("DamagedSprites", &Bar::DamagedSprites);
    type.Field("damageScales", &Bar::damageScales);
    type.Field("damagePitches", &Bar::damagePitches);
    type.Field("useDamageFill", &Bar::useDamageFill);
    type.Field("DestructionWaitDuration", &Bar::DestructionWaitDuration);
    type.Field("destructionTag", &Bar::destructionTag);
    type.Field("usePopup", &Bar::usePopup);
    type.Field("segmentAudio", &Bar::segmentAudio).Required();
    type.Field("segmentDestroyedAudio", &Bar::segmentDestroyedAudio);
    type.Field("segmentDamagedAudio", &Bar::segmentDamagedAudio);
    type.Field("introStartTime", &Bar::introStartTime);
    type.Field("introDuration", &Bar::introDuration);
    type.Field("speedCurve", &Bar::speedCurve);
    type.Field("speedMultiplier", &Bar::speedMultiplier);
    type.Property("segmentsLeft", &Bar::SegmentsLeft);
    type.Rule(&Bar::Check);
}

void SegmentedHealtBar::Check(Problems& problems) const {
    // DamageStage returns 0 even for an empty list, so at least one entry has to exist.
    if (DamagedSprites.empty()) problems.push_back("needs at least one of DamagedSprites");
    // One stage number indexes all three lists, so the scales and pitches must reach as far as the
    // sprites.
    if (std::min(damageScales.size(), damagePitches.size()) < DamagedSprites.size()) {
        problems.push_back("needs a scale and a pitch for each of DamagedSprites");
    }
    for (const auto& segment : Segments) {
        const bool hasCore = segment && segment->Owner().ChildCount() > 0 && segment->Owner().Child(0).Get<Image>();
        if (!hasCore) problems.push_back("each segment needs its core's image as its first child");
    }
}

void SegmentedHealtBar::OnStart() {
    PlayerHealth->OnHealthLoss.Subscribe(this, &SegmentedHealtBar::HealthChange);
    PlayerHealth->OnHealthGain.Subscribe(this, &SegmentedHealtBar::HealthGained);
    // Turns the order around before m_segments is built, so the last authored segment gets index 0
    // and breaks first.
    if (reverseSegmentDestruction) std::ranges::reverse(Segments);
    for (const auto& casing : Segments) {
        const auto core = casing->Owner().Child(0).Get<Image>();
        if (useDamageFill) {
            core->fill = Image::Fill::Vertical;
            core->SetFillAmount(1);
        }
        // Keeps the undamaged sprite, colour and scale, which ShowShare needs to make a healed
        // core whole again.
        m_segments.push_back({casing, core, core->sprite, core->color, casing->Owner().LocalScale()});
    }
    UpdateGlowScale();
}

void SegmentedHealtBar::OnFrame() {
    if (!doneIntro) UpdateIntroAnimation();
    if (waitingForDestruction) WaitForDestruction();
    // Once the health component is gone, no further event can report a loss, so the cores still
    // standing are broken here. The flag keeps each from breaking again on the next frame.
    if (PlayerHealth) return;
    for (int i = 0; i < Count(m_segments); ++i) {
        if (!m_segments[i].broken) DestroySegment(i);
    }
}

int SegmentedHealtBar::SegmentsLeft() const {
    return static_cast<int>(std::ranges::count(m_segments, false, &Segment::broken));
}

void SegmentedHealtBar::UpdateIntroAnimation() {
    // The field itself is used up as the delay before the intro.
    introStartTime -= Clock::Delta();
    if (introStartTime > 0) return;
    // The curve sets the pace from the progress so far, so it must be above 0 at the start or the
    // intro would not get going.
    introTimer += Clock::Delta() * speedCurve.Evaluate(Ratio(introTimer, introDuration)) * speedMultiplier;
    doneIntro = introTimer >= introDuration;
    for (int i = 0; i < Count(m_segments); ++i) {
        // With a duration of 2 and 4 segments, they fall due just after 0, 0.5, 1 and 1.5.
        const bool isDue = doneIntro || introTimer > introDuration / Count(m_segments) * i;
        // A segment broken before its turn is marked as introduced but stays hidden; HealthGained
        // may show it later.
        if (isDue && !std::exchange(m_segments[i].introduced, true) && !m_segments[i].broken) EnableSegment(i);
    }
}

// Each segment that appears sounds a higher note than the last.
void SegmentedHealtBar::EnableSegment(int segmentID) {
    Object& segment = m_segments[segmentID].casing->Owner();
    segment.SetActive(true);
    // The shared source's pitch doubles as the running note: from 1 it goes to 1.05, then 1.1.
    // Damage and destruction sounds set the same pitch.
    segmentAudio->pitch += kIntroPitchStep;
    if (const auto note = segment.Get<AudioSource>()) {
        note->pitch = segmentAudio->pitch;
        note->Play();
    }
    UpdateHeadAndTail();
}

// 1 at the top of the segment's range of health and 0 at its bottom. Whole numbers keep those two exact.
float SegmentedHealtBar::ShareLeft(int segmentID, const HealthArgs& args) const {
    const int64_t count = Count(m_segments);
    const int64_t segmentsBelow = count - 1 - segmentID;
    // With 4 segments and 60 of 100 health, index 0 gets (240 - 300) / 100 = -0.6 and is broken,
    // index 1 gets 0.4, and index 2 gets 1.4. Results outside 0 to 1 are expected, and callers
    // compare against the limits.
    return Ratio(args.currentHealth * count - args.maxHealth * segmentsBelow, args.maxHealth);
}

int SegmentedHealtBar::DamageStage(float share) const {
    // The lists run from most to least damaged. With 3 sprites, a share of 0.9 gives 1.7, rounded
    // to stage 2, and 0.4 gives 0.2, rounded to stage 0; small shares would go below 0 without the
    // max.
    return std::max(0, RoundToInt(share * Count(DamagedSprites) - 1));
}

void SegmentedHealtBar::HealthChange(const HealthArgs& args) {
    for (int i = 0; i < Count(m_segments); ++i) {
        if (!m_segments[i].broken) UpdateSegment(i, ShareLeft(i, args));
    }
}

void SegmentedHealtBar::HealthGained(const HealthArgs& args) {
    for (int i = Count(m_segments) - 1; i >= 0; --i) {
        Segment& segment = m_segments[i];
        const float share = ShareLeft(i, args);
        // Shares fall towards index 0, so nothing above the first empty slice can hold health.
        if (share <= 0) break;
        ShowShare(segment, share);
        // A core healed before its turn in the intro is only marked unbroken, and the intro then
        // reveals it.
        if (std::exchange(segment.broken, false) && segment.introduced) EnableSegment(i);
    }
    CloseUpRow();
}

void SegmentedHealtBar::UpdateSegment(int segmentID, float share) {
    if (share >= kWholeFrom) return;
    if (share <= 0) return DestroySegment(segmentID);

    const int stage = DamageStage(share);
    // The last stage is shared by all cores, so the sound plays when the stage differs from the
    // previous hit's, whichever core that hit.
    if (std::exchange(damageSelector, stage) != stage) {
        segmentAudio->pitch = damagePitches.at(stage);
        segmentAudio->PlayOneShot(segmentDamagedAudio);
    }
    ShowShare(m_segments[segmentID], share);
}

void SegmentedHealtBar::ShowShare(Segment& segment, float share) {
    const bool whole = share >= kWholeFrom;
    segment.core->color = share <= kDangerUpTo    ? dangerColor
                          : share <= kWarningUpTo ? warningColor
                                                  : segment.wholeColor;
    segment.casing->Owner().SetLocalScale(whole ? segment.wholeScale : damageScales.at(DamageStage(share)));
    // The extra 0.1 keeps a nearly empty core visible: a share of 0.05 fills 0.15. In this mode
    // the sprite is not swapped.
    if (useDamageFill) return segment.core->SetFillAmount(share + 0.1f);
    segment.core->sprite = whole ? segment.wholeSprite : DamagedSprites.at(DamageStage(share));
}

void SegmentedHealtBar::DestroySegment(int segmentID) {
    Segment& segment = m_segments[segmentID];
    segmentAudio->pitch = 1;
    segmentAudio->PlayOneShot(segmentDestroyedAudio);
    PlayEffect(destructionTag, segment.casing->Position());
    if (usePopup && PopupManager::SharedInstance) PopupManager::SharedInstance->PerformPopup(BannerFor(segmentID));

    // Set before OnCoreLoss is raised, so listeners that read SegmentsLeft get the lowered count.
    segment.broken = true;
    segment.casing->Owner().SetActive(false);
    // Holds the other cores in place, leaving a gap until CloseUpRow enables the holder again.
    // Another break during the wait restarts the timer.
    SegmentHolder->SetEnabled(false);
    destructionTimer = DestructionWaitDuration;
    waitingForDestruction = true;
    OnCoreLoss.Raise();
    UpdateHeadAndTail();
}

void SegmentedHealtBar::WaitForDestruction() {
    // Real time, so the gap closes even while game time is slowed or stopped.
    destructionTimer -= Clock::RealDelta();
    if (destructionTimer <= 0) CloseUpRow();
}

// Also called after every gain, which cuts short a wait still running and resizes the glow for
// restored cores.
void SegmentedHealtBar::CloseUpRow() {
    waitingForDestruction = false;
    SegmentHolder->SetEnabled(true);
    UpdateGlowScale();
}

void SegmentedHealtBar::UpdateGlowScale() {
    const float left = SegmentsLeft();
    // With 4 cores left the glow is 220 wide at x 73; with none it is 120 wide at x 25.
    GlowImage->SetSize({25 * left + 120, 65});
    GlowImage->SetAnchoredPosition({12 * left + 25, 4});
}

// Each cap keeps level with the core next to it, and the head tilts as it rises.
void SegmentedHealtBar::UpdateHeadAndTail() {
    std::vector<float> heightsFromTail;
    for (const Segment& segment : m_segments) {
        if (segment.casing->Owner().IsActiveSelf()) heightsFromTail.push_back(segment.core->Owner().LocalPosition().y);
    }
    // With no core showing, both caps rest at height 0.
    if (heightsFromTail.empty()) heightsFromTail.push_back(0);
    // Undoes the reversal made in OnStart, so that the front is again the core next to the tail.
    if (reverseSegmentDestruction) std::ranges::reverse(heightsFromTail);

    SetLocalY(*Tail, heightsFromTail.front());
    SetLocalY(*Head, heightsFromTail.back());
    // A height of -4 tilts the head by 7 degrees, 0 leaves it level and 4 tilts it by -7.
    Head->SetLocalEuler({0, 0, Lerp(7.f, -7.f, InverseLerp(-4, 4, heightsFromTail.back()))});
}

}  // namespace vmag
