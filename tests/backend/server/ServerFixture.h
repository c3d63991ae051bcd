/*
 * Runs a server inside the test's own process and gives tests short ways to call it over HTTP and
 * to look into its database. A test that needs other settings changes `settings` and calls
 * Restart, which builds a new server from them on the same files. Most helpers end in Post and
 * Read, which turn an answer into a Reply.
 */
#pragma once

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Server.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <optional>

namespace vmag::server {

// A real server on loopback, with its files in a temporary folder and a clock that the test moves.
class ServerFixture : public testing::Test {
protected:
    static constexpr const char* kAda = "ada@example.com";
    static constexpr const char* kBob = "bob@example.com";

    struct Reply {
        int status = 0;
        Json body;

        std::string Text(const char* key) const { return body.value(key, ""); }
    };

    ServerFixture() {
        settings.databaseFile = folder.Path() / "backend.db";
        settings.outboxFolder = folder.Path() / "outbox";
        settings.onlineFolder = folder.Path() / "online";
        settings.clock = [this] { return now.load(); };
        Restart();
    }

    void Restart() {
        // The old server ends before the new one starts, so the two never compete for a port or
        // the database.
        server.reset();
        server.emplace(settings);
    }

    httplib::Client Client() const { return httplib::Client("127.0.0.1", server->Port()); }

    static Reply Read(const httplib::Result& result) {
        // No answer at all gives status 0, and a body that isn't JSON gives a discarded value
        // instead of an exception.
        return result ? Reply{result->status, Json::parse(result->body, nullptr, false)} : Reply{0, Json::object()};
    }

    Reply Post(const std::string& path, const Json& body, const std::string& token = "") const {
        return Read(Client().Post(path, {{"Authorization", "Bearer " + token}}, body.dump(), "application/json"));
    }

    // As a player at that network address, named by the proxy's header of `settings.clientHeader`.
    httplib::Result PostFrom(const std::string& client, const std::string& path, const Json& body) const {
        return Client().Post(path, {{settings.clientHeader, client}}, body.dump(), "application/json");
    }

    std::string Invoke(const std::string& function, const Json& request, const std::string& token = "") const {
        return Post("/functions/" + function, request, token).Text("response");
    }

    Mail RequestMail(const std::string& email, const std::string& function = "sendLinkEmailClient") const {
        EXPECT_EQ(Invoke(function, {{"email", email}}), "ok");
        const std::vector<Mail> pending = server->PendingMail();
        // The newest mail is taken for the one just requested; with none pending, the caller gets
        // a blank Mail.
        return pending.empty() ? Mail() : pending.back();
    }

    Reply Redeem(const std::string& email, const std::string& link) const {
        return Post("/auth/link", {{"email", email}, {"link", link}});
    }

    Reply SignUp(const std::string& email) const { return Redeem(email, RequestMail(email).link); }

    std::vector<Database::Row> Query(const char* sql) const { return Database(settings.databaseFile).Run(sql); }

    // Members are destroyed from the last to the first, so the server ends before the settings,
    // the clock's value and the folder that it uses.
    TemporaryFolder folder;
    std::atomic<std::int64_t> now = 1'700'000'000;
    ServerSettings settings;
    std::optional<Server> server;
};

}  // namespace vmag::server
