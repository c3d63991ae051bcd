/*
 * Chooses what a cue plays and gathers the result in a SoundPlaybackContext. PlayInternal checks
 * the repeat time and the throttle, then picks one element or goes through the whole list, and
 * hands the new context to the parent's or, for an outermost play, back to the caller. A nested
 * cue runs through the same steps with its parent's properties. In continuous mode, elements that
 * do not loop also get a Replay routine, which the context holds so that a stop can end it. The
 * pick history, sequence position and last play time outlive the play and steer the next one.
 */
#include "packages/sound/SoundCue.h"

#include "engine/content/Content.h"
#include "packages/sound/SoundClip.h"
#include "packages/sound/SoundPlaybackContext.h"

namespace vmag {
namespace {

// Anything but a plain clip counts as taking no time.
float PlayTime(ISound& sound) {
    // For a nested cue, Replay therefore waits only the element's delay, and that cue's own repeat
    // time and throttle decide whether it plays again.
    if (typeid(sound) != typeid(SoundClip)) return 0;
    const Ref<AudioClip> clip = static_cast<SoundClip&>(sound).m_audioClip;
    return clip ? clip->Length() : 0;
}

Ref<AudioClip> ClipOf(const SoundCueElement& element) {
    const auto sound = element.m_sound.As<SoundClip>();
    return sound ? sound->m_audioClip : nullptr;
}

// Lets content name an element by its file, without spelling out a SoundClip.
void SetClip(SoundCueElement& element, Ref<AudioClip> clip) {
    if (!clip) return;
    auto& sound = Content::CreateAsset<SoundClip>();
    sound.name = clip->name;
    sound.m_audioClip = clip;
    element.m_sound = sound;
}

}  // namespace

REGISTER_TYPE(SoundCue);

void SoundCueElement::Describe(Type<SoundCueElement>& type) {
    type.Field("m_sound", &SoundCueElement::m_sound);
    type.Property("clip", ClipOf, SetClip).Stored().Shorthand();
    type.Field("m_weighting", &SoundCueElement::m_weighting);
    type.Field("m_chanceToPlay", &SoundCueElement::m_chanceToPlay);
    type.Field("m_ignoreParentProperties", &SoundCueElement::m_ignoreParentProperties);
    type.Field("m_delay", &SoundCueElement::m_delay);
}

void SoundCue::Describe(Type<SoundCue>& type) {
    type.Field("m_soundProperties", &SoundCue::m_soundProperties);
    type.Field("m_playbackType", &SoundCue::m_playbackType);
    type.Field("m_randomHistoryLength", &SoundCue::m_randomHistoryLength);
    type.Field("m_sequenceResetDelay", &SoundCue::m_sequenceResetDelay);
    type.Field("m_playbackMode", &SoundCue::m_playbackMode);
    type.Field("m_elements", &SoundCue::m_elements);
    type.State("LastPlayTime", &SoundCue::LastPlayTime);
    type.State("m_lastPlayedIndex", &SoundCue::m_lastPlayedIndex);
    type.Rule(&SoundCue::Check);
}

void SoundCue::Check(Problems& problems) const {
    if (m_elements.empty()) problems.push_back("it has no elements to play");
    m_soundProperties.CheckLimits(problems);
}

Playback SoundCue::Play(Ref<IAudioSourceProvider> provider, Vec3 position) {
    Playback context;
    PlayInternal(provider, position, context, nullptr, 0);
    // A refused play leaves the context empty, and the caller receives it that way.
    if (context) context->Initialise(m_soundProperties);
    return context;
}

void SoundCue::Load() {
    for (const SoundCueElement& element : m_elements) {
        if (element.m_sound) element.m_sound->Load();
    }
}

void SoundCue::Unload() {
    for (const SoundCueElement& element : m_elements) {
        if (element.m_sound) element.m_sound->Unload();
    }
}

bool SoundCue::IsLoopOrContinuous() const {
    return m_playbackType == PlaybackType::PlayAll && m_playbackMode == PlaybackMode::Continuous;
}

SoundProperties SoundCue::CreateAggregateSoundProperties(const SoundProperties* parentSoundProperties) const {
    // Besides an outermost play, this serves a nested cue whose element ignores the parent:
    // StartElement passes null for it.
    if (!parentSoundProperties) return m_soundProperties;
    SoundProperties aggregate = m_soundProperties.SourceSettings();
    aggregate.InheritProperties(*parentSoundProperties);
    return aggregate;
}

void SoundCue::PlayInternal(Ref<IAudioSourceProvider> provider, Vec3 position, Playback& parentContext,
                            const SoundProperties* parentSoundProperties, float delay) {
    // The time is tested first because MakeRoom may stop the oldest play, which a request that
    // comes too soon must not do. A cue that has not played yet holds kNever, which lets it pass.
    if (CurrentTime() < LastPlayTime + m_soundProperties.m_minRepeatTime || !MakeRoom()) return;
    if (m_elements.empty()) return Log::Warning("No elements to play ({})", name);

    const auto context = std::make_shared<SoundPlaybackContext>(provider);
    const Request request{provider, position, context, CreateAggregateSoundProperties(parentSoundProperties), delay};
    if (m_playbackType == PlaybackType::PlayAll) {
        for (const SoundCueElement& element : m_elements) PlayElement(element, request);
    } else {
        PlayElement(m_elements[m_playbackType == PlaybackType::Random ? PickRandom() : PickNext()], request);
    }

    m_playingInstances.push_back(context);
    if (parentContext) {
        parentContext->AddChildContext(context);
    } else {
        parentContext = context;
    }
    // Set after the pick, since PickNext measures the rest from the previous play.
    LastPlayTime = CurrentTime();
}

// Forgets the plays that are over, and says whether the throttle allows another.
bool SoundCue::MakeRoom() {
    std::erase_if(m_playingInstances, [](const Playback& instance) { return !instance->IsPlaying(); });
    if (m_soundProperties.m_throttle <= 0 || Count(m_playingInstances) < m_soundProperties.m_throttle) return true;
    if (m_soundProperties.m_throttleType == ThrottleType::DoNotPlay) return false;
    // With a throttle of 2 and two plays sounding, the first is stopped and the new one takes its
    // place. A stopped play may still be fading out, so it is taken off the list here instead of
    // waiting for it to fall silent.
    m_playingInstances.front()->StopPlayback();
    m_playingInstances.erase(m_playingInstances.begin());
    return true;
}

// Makes a weighted draw among the elements that are not in the history. With three elements and a
// history of 2, picks 0 and 1 leave only 2, which then overwrites the 0 in the ring and makes
// element 0 available again.
int SoundCue::PickRandom() {
    const int historyLength = std::max(m_randomHistoryLength, 0);
    const auto listCandidates = [this] {
        m_randomPicks.clear();
        for (int index = 0; index < Count(m_elements); ++index) {
            if (!Contains(m_randomHistory, index)) m_randomPicks.push_back(index);
        }
    };
    listCandidates();
    // The history starts afresh when it blocks every element, or when its size does not match the
    // setting, as on the first pick. After that even the latest pick may come again.
    if (m_randomPicks.empty() || Count(m_randomHistory) != historyLength) {
        m_randomHistory.assign(historyLength, -1);
        listCandidates();
    }

    int total = 0;
    for (int index : m_randomPicks) total += m_elements[index].m_weighting;
    // The draw lies below the total and is used up weight by weight; the element that takes it
    // under zero wins. With weights 1 and 3, a draw of 0 picks the first, and 1, 2 or 3 pick the
    // second.
    int draw = SoundRandom().Range(0, total);
    for (int index : m_randomPicks) {
        draw -= m_elements[index].m_weighting;
        if (draw >= 0) continue;
        if (historyLength > 0) {
            // Wrapped before use, so the cursor stays in range even if the history has become
            // shorter.
            m_randomHistoryCursor %= historyLength;
            m_randomHistory[m_randomHistoryCursor++] = index;
        }
        return index;
    }
    // Reached when the candidates' weights add up to 0. The fallback draws evenly from the whole
    // list and leaves the history as it was.
    Log::Warning("Total weight of all SoundCue elements is 0 ({})", name);
    return SoundRandom().Range(0, Count(m_elements));
}

int SoundCue::PickNext() {
    // After ResetState the last play lies so far back that a sequence with a reset delay starts
    // over.
    const bool rested = m_sequenceResetDelay > 0 && CurrentTime() - LastPlayTime > m_sequenceResetDelay;
    int index = rested ? 0 : m_lastPlayedIndex + 1;
    // With three elements, the pick after index 2 is 0 in a Sequential cue and 2 again in
    // SequentialRepeatLast.
    if (index >= Count(m_elements)) {
        index = m_playbackType == PlaybackType::SequentialRepeatLast ? Count(m_elements) - 1 : 0;
    }
    return m_lastPlayedIndex = index;
}

// The request is a copy, so one element's delay does not add to its siblings'.
void SoundCue::PlayElement(const SoundCueElement& element, Request request) const {
    // Zero is tested on its own, because a drawn fraction of exactly 0 would otherwise let the
    // element play.
    if (!element.m_sound || element.m_chanceToPlay == 0 || element.m_chanceToPlay < SoundRandom().Fraction()) return;
    request.delay += element.m_delay.GetRandomValue(&SoundRandom());
    StartElement(element, request);
    if (request.provider && IsLoopOrContinuous() && !element.m_sound->IsLoopOrContinuous()) {
        request.context->AddRetriggerRoutine(request.provider->StartRoutine(Replay(element, request)));
    }
}

void SoundCue::StartElement(const SoundCueElement& element, Request& request) {
    // Given no properties, a clip would sound like whatever its source played last.
    const SoundProperties plain{.m_audioMixerGroup = request.properties.m_audioMixerGroup};
    const SoundProperties* properties = &request.properties;
    // A clip cannot do without properties, whereas a nested cue takes null as the sign to use its
    // own.
    if (element.m_ignoreParentProperties) properties = element.m_sound.As<SoundClip>() ? &plain : nullptr;
    element.m_sound->PlayInternal(request.provider, request.position, request.context, properties, request.delay);
}

Routine SoundCue::Replay(SoundCueElement element, Request request) {
    // The first start was already scheduled with this delay, so it is waited out once and then
    // cleared for the replays. With a clip of 2 s and a fixed element delay of 0.5 s, the starts
    // fall at 0.5, 3 and 5.5 s.
    co_await Seconds(std::exchange(request.delay, 0.f));
    const float playTime = PlayTime(*element.m_sound);
    for (;;) {
        co_await Seconds(playTime + element.m_delay.GetRandomValue(&SoundRandom()));
        StartElement(element, request);
    }
}

}  // namespace vmag
