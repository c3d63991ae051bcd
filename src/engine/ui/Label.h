#pragma once

#include "engine/text/Localization.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace vmag {

// Takes over the drawing of a label, as a text field does to scroll it and add a caret.
class LabelHost {
public:
    virtual void DrawLabel(Painter& painter, const Rect& area, Color tint) = 0;

protected:
    ~LabelHost() = default;
};

// Text in the interface, plain or styled. Assign `text`; TextBlock has that and the other fields.
class Label final : public Graphic, public TextBlock {
public:
    LocalizedText term;  // when set, the label wakes with its translation as the text
    Ref<LabelHost> host;

    void Draw(Painter& painter, const Rect& area, Color tint) override;
    float PreferredWidth() override { return TextWidth(); }
    float PreferredHeight(float width) override { return TextHeight(width); }

    static void Describe(Type<Label>& type);

private:
    void OnWake() override;
};

}  // namespace vmag
