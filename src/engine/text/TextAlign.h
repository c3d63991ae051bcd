/*
 * Names how text is aligned, across and down.
 */
#pragma once

namespace vmag {

enum class TextAlign { Left, Center, Right, Justified };
enum class VerticalAlign { Top, Middle, Bottom };

}  // namespace vmag
