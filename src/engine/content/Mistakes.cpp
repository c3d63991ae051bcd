/*
 * Logs errors found while content is read and keeps the texts already told in one set behind a
 * mutex, so a repeated text is logged once until the Reset phase clears the set.
 */
#include "engine/content/Mistakes.h"

#include <mutex>
#include <set>

#include "engine/content/Yaml.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

std::mutex g_mutex;
std::set<std::string> g_told;

bool IsNew(const std::string& text) {
    std::scoped_lock lock(g_mutex);
    return g_told.insert(text).second;
}

const FrameSystem kForgetting{Phase::Reset, &Mistakes::Forget};

}  // namespace

void Mistakes::ReportCurrentException() {
    try {
        // Rethrowing lets the handlers below sort the exception by type; with none in flight it
        // would end the program.
        throw;
    } catch (const Unread&) {
    } catch (const ContentError& error) {
        if (IsNew(error.what())) detail::LogCurrentException(nullptr);
    } catch (...) {
        detail::LogCurrentException(nullptr);
    }
}

void Mistakes::Report(const std::string& text) {
    if (IsNew(text)) Log::Error("{}", text);
}

void Mistakes::Forget() {
    std::scoped_lock lock(g_mutex);
    g_told.clear();
}

}  // namespace vmag
