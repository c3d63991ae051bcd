#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Localization.h"

namespace vmag {

class Animator;
class Label;
class popupInfoScreen;

// The error banner, which hides itself when its animation has ended. Besides the failure that its own text tells, it
// can tell others; each waits for the one before it.
class errorNotification : public Component {
public:
    Ref<Animator> m_animator;  // the object's own unless given
    Ref<Label> message;        // needed to tell other texts

    // With its own text. Starts again when it is already playing.
    void Play();
    // Starts again when it is already playing this text; else plays it next, unless it waits already.
    void Tell(const std::string& text);

    static void Describe(Type<errorNotification>& type);

private:
    void OnFrame() override;
    void OnDisable() override;
    void Begin(const std::string& text);

    bool m_playing = false;
    std::string m_shown;  // "" for its own text
    std::vector<std::string> m_waiting;
    std::string m_ownText;
};

// Tells the player on the error banner when progress cannot be saved, and why: once, until saving works again; and,
// while it fails, shows a mark that stays. And when it was saved on a full disk, in the room held for it, so that the
// next save may fail. At the start, tells in a pop-up of saved progress that was damaged or cannot be read.
class SavingNotice : public Component {
public:
    Ref<errorNotification> banner;
    LocalizedText text;        // for a full disk
    LocalizedText causedText;  // for any other cause, which takes the place of "{0}"
    LocalizedText fullText;
    Ref<Object> failingMark;  // shown while saving fails
    Ref<popupInfoScreen> popup;
    LocalizedText damagedTitle;
    LocalizedText earlierText;
    LocalizedText lostText;
    LocalizedText unreadTitle;
    LocalizedText unreadText;  // the file takes the place of "{0}", and why it cannot be read that of "{1}"
    LocalizedText ok;

    static void Describe(Type<SavingNotice>& type);

private:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void TellOfFailure();
};

// Tells the player of a page that nothing on the desktop could open, as where no web browser is installed, with its
// address to open some other way. The text puts the address in place of "{0}".
class UnopenedPageNotice : public Component {
public:
    Ref<popupInfoScreen> popup;
    LocalizedText title;
    LocalizedText text;
    LocalizedText ok;

    static void Describe(Type<UnopenedPageNotice>& type);

private:
    void OnFrame() override;
};

// The mark beside a password rule.
class conditionCheck : public Component {
public:
    Ref<Object> wrong;
    Ref<Object> well;
    Ref<Object> errorRed;

    void setCondition(bool condition) { ShowOnly(condition ? well : wrong); }
    void setError() { ShowOnly(errorRed); }

    static void Describe(Type<conditionCheck>& type);

private:
    void ShowOnly(Ref<Object> look);
};

// Turns the busy indicator.
class SpinningWheelScript : public Component {
public:
    float rotationSpeed = 900;  // degrees a second

    static void Describe(Type<SpinningWheelScript>& type);

private:
    void OnFrame() override { Owner().Rotate({0, 0, rotationSpeed * Clock::Delta()}); }
};

// A diagnostic: shows what the shared credential store holds, without the password.
class CheckContainer : public Component {
public:
    Ref<Label> text;

    static void Describe(Type<CheckContainer>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
