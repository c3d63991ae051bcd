/*
 * Connects HTTP addresses to the services that answer them, and turns what those throw into
 * answers. A request first passes the pre-routing guard, then the handler whose pattern matches
 * it. Handlers added through Post check the API key and the content type, parse the body into a
 * Call and send back the JSON that the operation returns. Services report trouble by throwing, and
 * one exception handler chooses the status and the JSON error; only the password page catches a
 * Refusal itself.
 */
#include "backend/server/Routes.h"

#include "backend/server/Database.h"

#include "backend/server/NetworkAddress.h"
#include "backend/server/Secrets.h"

#include <fmt/format.h>
#include <httplib.h>

namespace vmag::server {
namespace {

using httplib::Request;
using httplib::Response;

constexpr std::size_t kMaxBodyBytes = 256 * 1024;
constexpr std::size_t kMaxPathLength = 512;
constexpr const char* kJsonType = "application/json";

// A format string with one place for the content. A brace anywhere else in it, as in a style
// sheet, would have to be doubled.
constexpr const char* kPage = R"(<!doctype html>
<meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>New password</title>
<body style="font: 18px sans-serif; max-width: 26em; margin: 3em auto; background: #10151f; color: #e6edf5">
<h1>New password</h1>{}
)";
// With no action the form posts to its own address, which carries the token.
constexpr const char* kResetForm = R"(<form method="post">
<input type="password" name="password" minlength="8" required autofocus> <button>Save</button></form>)";

// The dump puts a replacement character where a string holds invalid UTF-8. By default it would
// throw instead, and a single bad byte in stored text would cost the whole answer.
void Answer(Response& response, const Json& body) {
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), kJsonType);
}

void Refuse(Response& response, const Refusal& refusal) {
    response.status = refusal.status;
    if (refusal.retryAfter > 0) {
        response.set_header("Retry-After", std::to_string(refusal.retryAfter));
    }
    Answer(response, {{"error", refusal.name}, {"message", refusal.what()}});
}

void ShowPage(Response& response, std::string_view content) {
    response.set_content(fmt::format(kPage, content), "text/html; charset=utf-8");
}

// Words for a status that has no Refusal of its own, whether the library set it or a handler here
// asked for it. Every status but 404, 413 and 414 gets the message of a malformed request.
Refusal RefusalFor(int status) {
    switch (status) {
        case 404: return {status, "ERROR_NOT_FOUND", "There is nothing at that address."};
        case 413:
        case 414: return {status, "ERROR_REQUEST_TOO_LARGE", "The request is too large."};
        default: return {status, "ERROR_MALFORMED_REQUEST", "The request could not be read."};
    }
}

Json Describe(const User& user) {
    return {{"id", user.id}, {"email", user.email}, {"emailVerified", user.verified}};
}

// Gives an empty string when the header is absent or names another scheme, so the operations
// themselves must decide whether they need a token.
std::string BearerToken(const Request& request) {
    constexpr std::string_view kScheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    return header.starts_with(kScheme) ? header.substr(kScheme.size()) : "";
}

// An empty `name` means that no such header is configured, and the fallback is used without a look
// at the request.
std::string HeaderOr(const Request& request, const std::string& name, const std::string& fallback) {
    return !name.empty() && request.has_header(name) ? request.get_header_value(name) : fallback;
}

// The client's address as the proxy in front wrote it in `header`, or else the address that the request came from. A
// proxy that appends to a list (as in X-Forwarded-For) writes its value last, after those that the player sent, on
// the same line or on one of its own. A value that is no address names nobody, so it is not taken as a client of its
// own: the request counts as its connection's.
std::string ClientOf(const Request& request, const std::string& header) {
    // With two lines of the header the index is 1, the last. An unset header name gives 0 lines,
    // and so the connection's own address.
    const std::size_t lines = header.empty() ? 0 : request.get_header_value_count(header);
    if (lines > 0) {
        if (const auto address = ForwardedClient(header, request.get_header_value(header, lines - 1))) {
            return ClientKey(*address);
        }
    }
    return ClientKey(request.remote_addr);
}

}  // namespace

// The services hold references to one another, and members are built in the order in which the
// class declares them, so the limiter must stay declared ahead of the links, the accounts and the
// reports, and those ahead of the functions. The handlers capture `this`, so the object must
// outlive the server's work and stay where it is.
Routes::Routes(httplib::Server& http, const ServerSettings& settings, Database& database, SlowWork& slowWork,
               MailTransport& transport)
    : m_http(http),
      m_settings(settings),
      m_database(database),
      m_limiter(database, settings.clock),
      m_links(settings, database, m_limiter, slowWork, transport),
      m_accounts(settings, database, m_limiter, slowWork, m_links),
      m_reports(settings, database, m_limiter),
      m_functions(settings, m_accounts, m_links, m_reports),
      m_online(settings.onlineFolder, settings.publicUrl),
      m_names(settings.publicUrl) {
    AddGuards();
    AddAccountRoutes();
    AddGameRoutes();
    AddPasswordResetPage();
    AddFileRoutes();  // last: a page's short address matches any single word
}

void Routes::AddGuards() {
    using Outcome = httplib::Server::HandlerResponse;
    m_http.set_payload_max_length(kMaxBodyBytes);
    m_http.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});

    // Runs before the library reads a body or looks for a route. Handled ends the request with the
    // answer written here, and Unhandled lets it go on.
    m_http.set_pre_routing_handler([this](const Request& request, Response& response) {
        if (!m_names.Accepts(request.get_header_value("Host"), request.local_addr, request.local_port)) {
            Refuse(response, {421, "ERROR_MISDIRECTED_REQUEST", "This server does not answer for that host."});
            return Outcome::Handled;
        }
        // Answers are always whole: the library would copy one out once for each of thousands of ranges.
        const_cast<Request&>(request).ranges.clear();
        // The library holds only a plain body of declared length to the size limit.
        const bool hasBody = request.method != "GET" && request.method != "HEAD";
        // Any method but GET and HEAD must declare a length, even if it is 0. A chunked or
        // compressed body is turned away even when it also declares one.
        if (hasBody && (!request.has_header("Content-Length") || request.has_header("Transfer-Encoding") ||
                        request.has_header("Content-Encoding"))) {
            Refuse(response, {411, "ERROR_MALFORMED_REQUEST", "A body must be unencoded and declare its length."});
        } else if (request.path.size() > kMaxPathLength) {
            Refuse(response, RefusalFor(414));
        } else {
            return Outcome::Unhandled;
        }
        return Outcome::Handled;
    });
    // The library calls this for every error status, including those it sets itself, as when no
    // route matches. A body that is already there came from a handler and is kept.
    m_http.set_error_handler([](const Request&, Response& response) {
        if (response.body.empty()) {
            Refuse(response, RefusalFor(response.status));
        }
    });
    // Rethrows to sort the exception by type. The clause for std::exception must stay last, since
    // it takes everything derived from it. Faults go to onFault in full, while the client is told
    // only that the server failed.
    m_http.set_exception_handler([this](const Request&, Response& response, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const Refusal& refusal) {
            Refuse(response, refusal);
        } catch (const DamagedDatabase& damage) {
            m_settings.onFault(damage.what());
            // BeginAnew reports through onDamage, so it runs only where that is set. The call that
            // met the damage is not tried again: it is answered with a 500, and later calls find
            // the new database.
            if (m_settings.onDamage) BeginAnew();
            Refuse(response, {500, "ERROR_INTERNAL", "The server could not do that."});
        } catch (const StorageFull& full) {
            m_settings.onFault(full.what());
            Refuse(response, {507, "ERROR_STORAGE_FULL", "The server has no room left to keep that."});
        } catch (const std::exception& error) {
            m_settings.onFault(error.what());
            Refuse(response, {500, "ERROR_INTERNAL", "The server could not do that."});
        }
    });
}

// Tells onDamage how the change went. Its second argument is empty on success and carries the
// error's text when the file could not be set aside. When BeginAnew of the database returns an
// empty name, nothing is reported.
void Routes::BeginAnew() {
    try {
        if (const std::string aside = m_database.BeginAnew(); !aside.empty()) {
            m_settings.onDamage(fmt::format("The damaged database was set aside as {}, and a new one begun", aside),
                                "");
        }
    } catch (const std::runtime_error& error) {
        m_settings.onDamage(
            fmt::format("The damaged database could not be set aside, and a new one lasts for this run only: {}",
                        error.what()),
            error.what());
    }
}

void Routes::AddAccountRoutes() {
    // Adds one route for each way to sign in, as they differ only in the method of Accounts they
    // call. The handler copies the member pointer, because it runs long after this function has
    // returned.
    const auto addSignIn = [this](const char* pattern, Session (Accounts::*signIn)(const Call&)) {
        Post(pattern, [this, signIn](const Call& call, const Request&, Response&) {
            const Session session = (m_accounts.*signIn)(call);
            return Json{{"token", session.token}, {"user", Describe(session.user)}};
        });
    };
    addSignIn("/auth/link", &Accounts::SignInWithLink);
    addSignIn("/auth/password", &Accounts::SignInWithPassword);
    addSignIn("/auth/custom-token", &Accounts::SignInWithCustomToken);
    addSignIn("/auth/create", &Accounts::CreateWithPassword);
    Post("/auth/reload", [this](const Call& call, const Request&, Response&) {
        return Json{{"user", Describe(m_accounts.Caller(call))}};
    });
    Post("/auth/sign-out", [this](const Call& call, const Request&, Response&) {
        m_accounts.SignOut(call);
        return Json::object();
    });
}

void Routes::AddGameRoutes() {
    // The name in the address picks the function. Its code travels in the body and does not set
    // the HTTP status here; a wait is also given in the header.
    Post(R"(/functions/(\w+))", [this](const Call& call, const Request& request, Response& response) {
        const FunctionAnswer answer = m_functions.Invoke(request.matches[1], call);
        // The game reads only the text, and shows its own refusal for it.
        if (answer.retryAfter > 0) {
            response.set_header("Retry-After", std::to_string(answer.retryAfter));
        }
        return Json{{"response", answer.response}, {"code", answer.code}};
    });
    Post("/config", [this](const Call&, const Request&, Response&) { return m_online.Configuration(); });
    Post("/analytics", [this](const Call& call, const Request&, Response&) {
        m_reports.StoreAnalytics(call);
        return Json::object();
    });
    Post("/errors", [this](const Call& call, const Request&, Response&) {
        m_reports.StoreError(call);
        return Json::object();
    });

    // This and the next route go straight to the library, so they ask for no API key and no JSON
    // body. Dividing by one millisecond gives a plain whole number: 1.5 seconds after the epoch
    // would read 1500. An answer kept in a cache would be a wrong time, hence no-store.
    m_http.Get("/time", [](const Request&, Response& response) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        response.set_header("Cache-Control", "no-store");
        response.set_content(std::to_string(now / std::chrono::milliseconds(1)), "text/plain");
    });
    m_http.Get("/GeoIPLookup", [this](const Request& request, Response& response) {
        const std::string& secret = m_settings.geoIpSecret;
        // With no secret configured, everyone is answered.
        if (!secret.empty() && !SameSecret(request.get_param_value("secret"), secret)) {
            throw Refusal(403, "ERROR_OPERATION_NOT_ALLOWED", "The secret is wrong.");
        }
        // The country comes from the configured header if the request has it, or else from the
        // settings. The answer has the form {"country": {"iso_code": ...}}.
        Answer(response,
               {{"country", {{"iso_code", HeaderOr(request, m_settings.countryHeader, m_settings.country)}}}});
    });
}

void Routes::AddFileRoutes() {
    m_http.Get("/files/(.+)",
               [this](const Request& request, Response& response) { ServeFile(request.matches[1], response); });
    // The short address has no slash and no extension: /some-page is read from
    // pages/some-page.html.
    m_http.Get("/([a-z-]+)", [this](const Request& request, Response& response) {
        ServeFile("pages/" + request.matches[1].str() + ".html", response);
    });
}

void Routes::AddPasswordResetPage() {
    m_http.Get("/reset-password", [](const Request&, Response& response) { ShowPage(response, kResetForm); });
    // Added without Post, because a browser's form sends neither an API key nor JSON. The token
    // comes from the address's query and the password from the form's body; the library gathers
    // both as parameters.
    m_http.Post("/reset-password", [this](const Request& request, Response& response) {
        try {
            m_accounts.ResetPassword(request.get_param_value("token"), request.get_param_value("password"),
                                     ClientOf(request, m_settings.clientHeader));
            ShowPage(response, "<p>Your password is saved. You can close this page.</p>");
        } catch (const Refusal& refusal) {
            // Caught here so that the person at the browser sees a page. Other exceptions still go
            // to the shared handler, which answers in JSON.
            response.status = refusal.status;
            ShowPage(response, fmt::format("<p>{}</p>", refusal.what()));
        }
    });
}

void Routes::Post(const char* pattern, Operation operation) {
    m_http.Post(pattern, [this, operation = std::move(operation)](const Request& request, Response& response) {
        // The key comes first, so that a request without it is refused before its body is parsed.
        RequireApiKey(request);
        // A web page cannot send this type to another site, so none can call a server on the player's machine.
        if (!request.get_header_value("Content-Type").starts_with(kJsonType)) {
            throw Refusal(415, "ERROR_MALFORMED_REQUEST", "The body must be sent as application/json.");
        }
        const Json body = ParseBody(request.body);
        const Call call{Fields(body), BearerToken(request), ClientOf(request, m_settings.clientHeader)};
        // The operation runs before the body is set, so it can still add headers to the response.
        // If it throws, nothing has been written and the exception handler gives the answer.
        Answer(response, operation(call, request, response));
    });
}

// An empty key in the settings turns the check off.
void Routes::RequireApiKey(const Request& request) const {
    if (!m_settings.apiKey.empty() && !SameSecret(request.get_header_value("X-Api-Key"), m_settings.apiKey)) {
        throw Refusal(403, "ERROR_INVALID_API_KEY", "The API key is wrong.");
    }
}

void Routes::ServeFile(const std::string& relativePath, Response& response) const {
    const std::optional<OnlineFolder::File> file = m_online.Published(relativePath);
    if (!file) {
        // Thrown rather than written, so that a file that is not published gets the same JSON
        // error as an unknown address.
        throw RefusalFor(404);
    }
    response.set_content(file->content, file->type);
}

}  // namespace vmag::server
