#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace vmag {

class Painter;
struct ShapedText;
struct TextEffects;
struct TextLayout;

// Paints laid-out text with the upper left corner of its box at `origin`. The alpha of `color` fades all of it.
void PaintText(Painter& painter, const ShapedText& text, const TextLayout& layout, Vec2 origin, Color color,
               const TextEffects& effects);

}  // namespace vmag
