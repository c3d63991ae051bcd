/*
 * Posts JSON to one server and turns a cancelled, refused or unanswered request into a
 * BackendError. Exchange builds and sends the request, ReadAnswer judges the response as part of
 * the task, and Post drops the wait from the result. NameOf and RetryAfterOf serve the caller
 * afterwards, reading the name and the wait back out of a failed task's exception.
 */
#include "backend/client/Connection.h"

#include "backend/client/Json.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"

namespace vmag {
namespace {

BackendAnswer ReadAnswer(const Task<HttpResponse>& task) {
    if (!task.Succeeded()) throw BackendError(BackendError::kNoAnswer, "The request was cancelled");
    const HttpResponse& response = task.Result();
    if (response.Ok()) return {response.body, response.retryAfterSeconds};

    // Parsed without throwing, since a failed response need not hold JSON. Only a body with an
    // "error" member counts as the server's own refusal; anything else is reported as no answer.
    // The wait is passed on in both cases.
    auto refusal = TextMembers(Json::parse(response.body, nullptr, false));
    if (refusal.contains("error")) throw BackendError(refusal["error"], refusal["message"], response.retryAfterSeconds);
    throw BackendError(BackendError::kNoAnswer, response.error, response.retryAfterSeconds);
}

}  // namespace

std::string BackendError::NameOf(const std::exception_ptr& error) {
    if (!error) return kNoAnswer;
    try {
        // An exception_ptr can only be examined by rethrowing it. BackendError has to be caught
        // first, because it is a std::exception too and would otherwise lose its name.
        std::rethrow_exception(error);
    } catch (const BackendError& failure) {
        return failure.name;
    } catch (const std::exception&) {
        return "ERROR_MALFORMED_ANSWER";
    }
}

int BackendError::RetryAfterOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const BackendError& failure) {
        return failure.retryAfterSeconds;
    } catch (const std::exception&) {
    }
    return 0;
}

bool Connection::IsSafeAddress(const std::string& url) {
    const std::optional<Url> parsed = Url::Parse(url);
    return parsed && (parsed->Scheme() == "https" || (parsed->Scheme() == "http" && parsed->IsLoopback()));
}

Task<std::string> Connection::Post(const std::string& path, std::string json, const std::string& sessionToken,
                                   float timeoutSeconds) const {
    return Exchange(path, std::move(json), sessionToken, timeoutSeconds).Map([](const Task<BackendAnswer>& answer) {
        return answer.Result().body;
    });
}

Task<BackendAnswer> Connection::Exchange(const std::string& path, std::string json, const std::string& sessionToken,
                                         float timeoutSeconds) const {
    // Nothing is sent, but the failure takes the same way through ReadAnswer as a real one, so
    // callers need no separate case for a missing server.
    if (!IsSafeAddress(m_url)) return FinishedTask(HttpResponse{.error = "There is no back end"}).Map(ReadAnswer);

    // Redirects are not followed because the headers below carry the key and the token, and only
    // m_url has passed the address check.
    HttpRequest request{.url = m_url + path,
                        .body = std::move(json),
                        .headers = {"Content-Type: application/json"},
                        .timeoutSeconds = timeoutSeconds,
                        .followRedirects = false};
    if (!m_apiKey.empty()) request.headers.push_back("X-Api-Key: " + m_apiKey);
    if (!sessionToken.empty()) request.headers.push_back("Authorization: Bearer " + sessionToken);
    return Http::Send(std::move(request)).Map(ReadAnswer);
}

}  // namespace vmag
