#pragma once

#include <optional>
#include <string>

#include "drive/ScriptLine.h"
#include "engine/core/TypeInfo.h"

namespace vmag {

class Driver;

// The game has no such thing at the moment. `until` keeps waiting; for every other command it is a failure.
class NotThereYet : public DriveError {
public:
    using DriveError::DriveError;
};

// What a value of a script stands for just now.
struct Reading {
    Value value;
    std::string enumerator;    // an enumeration compares with its name as well as with its number
    bool ignoresCase = false;  // on screen, capitals are a label's style

    std::string Text() const { return enumerator.empty() ? ToText(value) : enumerator; }
};

Reading Read(Driver& driver, const Word& word);
// Throws on an unknown operator.
bool Compare(const Reading& left, const std::string& op, const Reading& right);

// A number, true, false or a quoted text.
std::optional<Value> AsLiteral(const Word& word);
// The key of a word such as pref:levelCompleted.
std::optional<std::string> AsPreferenceKey(const Word& word);

// "Type.rest", taken apart.
struct TypePath {
    const TypeInfo& type;
    std::string rest;

    static TypePath Parse(const Word& word);
    // The first live one of the type, active ones first.
    Entity& Instance() const;
    Place Field() const;
};

}  // namespace vmag
