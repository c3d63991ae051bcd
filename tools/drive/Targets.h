#pragma once

#include <string>

#include "drive/ScriptLine.h"
#include "engine/core/Math.h"

// Where on the screen, in pixels, a player would tap for something. Each throws a DriveError when it does not show.
namespace vmag {

class Object;

// A text or a part of one. Of several, one that a tap would operate comes first, and then a whole match.
Vec2 PointOfText(const std::string& text);
Vec2 PointOfObject(Object& object);
// The object that a handle such as PausePanel.closeButton leads to.
Object& ObjectOfField(const Word& path);

}  // namespace vmag
