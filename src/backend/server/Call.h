#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vmag::server {

using Json = nlohmann::ordered_json;

// A request that the server turns down. The caller gets the status and {"error": name, "message": what()}.
class Refusal : public std::runtime_error {
public:
    Refusal(int httpStatus, std::string errorName, const std::string& message)
        : std::runtime_error(message), status(httpStatus), name(std::move(errorName)) {}

    static Refusal Malformed(const std::string& message) { return {400, "ERROR_MALFORMED_REQUEST", message}; }
    static Refusal TooManyAttempts(std::int64_t retryAfterSeconds) {
        Refusal refusal(429, "ERROR_QUOTA_EXCEEDED", "TOO_MANY_ATTEMPTS_TRY_LATER");
        refusal.retryAfter = retryAfterSeconds;
        return refusal;
    }
    // The server has no room for the call now: it was neither done nor counted.
    static Refusal Busy(std::int64_t retryAfterSeconds) {
        Refusal refusal(503, "ERROR_SERVER_BUSY", "The server is busy. Try again in a moment.");
        refusal.retryAfter = retryAfterSeconds;
        return refusal;
    }

    int status;
    std::string name;
    std::int64_t retryAfter = 0;  // seconds, sent as Retry-After; 0 when trying again would not help
};

// Reads the members of a JSON object from outside. A member of the wrong type or size is refused.
class Fields {
public:
    explicit Fields(const Json& object);

    // Missing and null members read as empty, false and 0. A whole number outside the 64-bit signed range is refused.
    std::string Text(const char* key, std::size_t maxLength = 512) const;
    bool Flag(const char* key) const;
    std::int64_t Int(const char* key) const;
    const Json& List(const char* key) const;
    // An object whose members are all texts or numbers.
    const Json& Scalars(const char* key) const;

    std::string RequiredText(const char* key, std::size_t maxLength = 512) const;
    // The member "email", checked and in lower case.
    std::string Email() const;

private:
    const Json* Find(const char* key, bool (Json::*hasType)() const) const;

    const Json& m_object;
};

// One call of a function or an account operation.
struct Call {
    Fields fields;
    std::string sessionToken;  // empty when the caller is not signed in
    std::string client;        // who the limits count the caller as: its network address, as ClientKey gives it
};

// Parses a request body, refusing one that is not JSON or nests deeper than any call needs.
Json ParseBody(const std::string& body);

}  // namespace vmag::server
