/*
 * Draws a label's text itself or through its host, and on waking replaces `text` with the
 * translation if a term is set.
 */
#include "engine/ui/Label.h"

namespace vmag {

REGISTER_TYPE(Label);

void Label::Describe(Type<Label>& type) {
    type.Base<Graphic>();
    DescribeText(type);
    type.Field("term", &Label::term);
}

void Label::OnWake() {
    Graphic::OnWake();
    if (!term.term.empty()) text = term.Text();
}

void Label::Draw(Painter& painter, const Rect& area, Color tint) {
    if (host) {
        host->DrawLabel(painter, area, tint);
    } else {
        PaintIn(painter, area, tint);
    }
}

}  // namespace vmag
