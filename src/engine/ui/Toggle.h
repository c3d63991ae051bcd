#pragma once

#include "engine/ui/Button.h"

namespace vmag {

// A switch or check box: a button that a click turns on and off.
class Toggle final : public Button {
public:
    // Active exactly while it is on.
    Ref<Object> onMark;
    // Slides to an anchored x of plus or minus `knobTravel`.
    Ref<UiRect> knob;
    float knobTravel = 0;
    SceneEventOf<bool> onValueChanged;

    void Click() override;
    bool IsOn() const { return m_on; }
    // Raises the event when that is a change.
    void SetOn(bool on);
    void SetOnQuietly(bool on) { m_on = on; }

    static void Describe(Type<Toggle>& type);

private:
    void OnEnable() override { m_knobSettled = false; }
    void OnLateFrame() override;

    bool m_on = false;
    // A toggle that has just appeared shows its state without sliding there.
    bool m_knobSettled = false;
};

}  // namespace vmag
