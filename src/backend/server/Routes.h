#pragma once

#include "backend/server/Accounts.h"
#include "backend/server/CloudFunctions.h"
#include "backend/server/MailedLinks.h"
#include "backend/server/NetworkAddress.h"
#include "backend/server/OnlineFolder.h"
#include "backend/server/RateLimiter.h"
#include "backend/server/Reports.h"
#include "backend/server/SlowWork.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vmag::server {

// Answers HTTP requests with the back end's services. docs/backend.md lists the addresses.
class Routes {
public:
    Routes(httplib::Server& http, const ServerSettings& settings, Database& database, SlowWork& slowWork,
           MailTransport& transport);

private:
    using Operation = std::function<Json(const Call&, const httplib::Request&, httplib::Response&)>;

    void AddGuards();
    // With the database found damaged as a call ran.
    void BeginAnew();
    void AddAccountRoutes();
    void AddGameRoutes();
    void AddFileRoutes();
    void AddPasswordResetPage();

    // Adds an operation that takes and answers a JSON object.
    void Post(const char* pattern, Operation operation);
    void RequireApiKey(const httplib::Request& request) const;
    void ServeFile(const std::string& relativePath, httplib::Response& response) const;

    httplib::Server& m_http;
    const ServerSettings& m_settings;
    Database& m_database;
    RateLimiter m_limiter;
    MailedLinks m_links;
    Accounts m_accounts;
    Reports m_reports;
    CloudFunctions m_functions;
    OnlineFolder m_online;
    ServerNames m_names;
};

}  // namespace vmag::server
