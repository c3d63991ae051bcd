#pragma once

#include <exception>
#include <string>

// How mistakes found in reading content are told: each once while the content stays loaded, since an anchor that is
// merged or aliased in many places is read, and found wrong, in each of them.
namespace vmag::Mistakes {

// Thrown where content misses only what a file that did not parse would have held. That file has been told, and this
// is passed over in silence.
struct Unread : std::exception {};

// Logs the text as an error, unless it was logged already.
void Report(const std::string& text);
// Inside a catch: logs the exception as Guarded does, a ContentError only once and Unread not at all.
void ReportCurrentException();

// Runs a step of reading content, as Guarded(nullptr, step) does, but with a ContentError that it throws reported once.
template <class Step>
void Guard(Step&& step) {
    try {
        step();
    } catch (...) {
        ReportCurrentException();
    }
}

// Forgets what was told, so that it is told again. Unloading the content does so too.
void Forget();

}  // namespace vmag::Mistakes
