#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace vmag {

struct HttpRequest {
    std::string url;
    std::optional<std::string> body;   // makes it a POST
    std::vector<std::string> headers;  // each "Name: value"
    float timeoutSeconds = 30;         // for the whole exchange, on the wall clock
    size_t maxBytes = 16 << 20;
    bool followRedirects = true;
};

struct HttpResponse {
    int status = 0;  // 0 when no whole answer came
    std::string body;
    // Empty only for a whole answer with a 2xx status. It never names the address.
    std::string error;
    int retryAfterSeconds = 0;  // what the answer's Retry-After asks to wait, 0 when it asks nothing

    bool Ok() const { return error.empty(); }
};

// Web requests over http and https. They advance in the Network phase of the frame and never block it.
// A task always succeeds, with a response that says how it went; only World::Reset cancels it.
namespace Http {

Task<HttpResponse> Send(HttpRequest request);
Task<HttpResponse> Get(std::string url, float timeoutSeconds = 30);
// Puts the body in a file instead of the response. The file appears whole or not at all.
Task<HttpResponse> Download(std::string url, std::string file, float timeoutSeconds = 30);

// Blocks until every request has ended or the time is up: for the program's last words.
void Drain(float seconds);

}  // namespace Http
}  // namespace vmag
