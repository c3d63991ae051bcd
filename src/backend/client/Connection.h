#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Task.h"

namespace vmag {

// Why a call to the back end failed.
class BackendError : public std::runtime_error {
public:
    static constexpr const char* kNoAnswer = "ERROR_NETWORK_REQUEST_FAILED";
    // Too many calls that wait on something slow were under way, so the call was not made.
    static constexpr const char* kServerBusy = "ERROR_SERVER_BUSY";
    // The server's disk is full, so it cannot keep what was asked.
    static constexpr const char* kStorageFull = "ERROR_STORAGE_FULL";

    BackendError(std::string errorName, const std::string& message, int retryAfter = 0)
        : std::runtime_error(message), name(std::move(errorName)), retryAfterSeconds(retryAfter) {}

    // For the error of a task that did not succeed; one that was cancelled has none, and got no answer.
    static std::string NameOf(const std::exception_ptr& error);
    // The same for the wait that the server asked for; 0 when it asked none.
    static int RetryAfterOf(const std::exception_ptr& error);

    std::string name;  // such as "ERROR_INVALID_ACTION_CODE"
    int retryAfterSeconds;
};

// An answer of the back end: its JSON text, and the seconds that it asks the caller to wait before asking again.
struct BackendAnswer {
    std::string body;
    int retryAfterSeconds = 0;
};

// The line to one back-end server.
class Connection {
public:
    static constexpr float kTimeoutSeconds = 15;

    Connection(std::string url, std::string apiKey) : m_url(std::move(url)), m_apiKey(std::move(apiKey)) {}

    // Tokens cross the line, so it must be https, or plain http to this machine.
    static bool IsSafeAddress(const std::string& url);

    // Sends a JSON text and gives the answer's; the task fails with a BackendError.
    Task<std::string> Post(const std::string& path, std::string json, const std::string& sessionToken = "",
                           float timeoutSeconds = kTimeoutSeconds) const;
    // The same, with the wait that the answer asks for.
    Task<BackendAnswer> Exchange(const std::string& path, std::string json, const std::string& sessionToken = "",
                                 float timeoutSeconds = kTimeoutSeconds) const;

private:
    std::string m_url;
    std::string m_apiKey;
};

}  // namespace vmag
