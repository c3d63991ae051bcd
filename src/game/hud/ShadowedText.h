#pragma once

#include "engine/ui/Label.h"

namespace vmag {

// Writes a text on a label and on the copy that is its shadow. Either may be missing.
inline void SetShadowedText(Ref<Label> label, Ref<Label> shadow, const std::string& text) {
    if (label) label->text = text;
    if (shadow) shadow->text = text;
}

}  // namespace vmag
