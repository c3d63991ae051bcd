/*
 * Turns exceptions into JSON reports and posts them to the back end, with the message put through
 * Redact first. Errors recorded by the game and those that the engine caught meet in Report.
 */
#include "backend/client/CrashReporter.h"

#include "backend/client/Connection.h"
#include "backend/client/Json.h"
#include "backend/client/Redact.h"
#include "engine/core/UncaughtException.h"

namespace vmag {
namespace {

constexpr size_t kMaxReports = 20;

}  // namespace

void CrashReporter::ReportUncaughtExceptionsAsFatal() {
    UncaughtException().Subscribe(this, [this](const std::exception& error) { Report(error, true); });
}

void CrashReporter::Report(const std::exception& error, bool fatal) {
    const std::string report = Serialize({{"userId", m_userId},
                                          {"fatal", fatal},
                                          {"type", ShortTypeName(typeid(error))},
                                          {"message", Redact(error.what())}});
    // The whole text is compared, so the same error counts as new under another user id. The size
    // is tested first, so the set stops growing at 20. A report whose post fails still counts as
    // sent.
    if (m_sent.size() < kMaxReports && m_sent.insert(report).second) m_connection.Post("/errors", report);
}

}  // namespace vmag
