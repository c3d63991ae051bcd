#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vmag::server {

// The numbers are stored in the database.
enum class MailKind { SignIn = 0, PasswordReset = 1 };

// One message to a player. An address has at most one live message of each kind.
struct Mail {
    MailKind kind = MailKind::SignIn;
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    std::string code;  // sign-in mail only
    std::string link;
    std::int64_t sent = 0;  // seconds since 1970
    std::int64_t expires = 0;
};

// The message in Internet mail format.
std::string FormatMail(const Mail& mail);
// Reads back what FormatMail wrote; none for any other text.
std::optional<Mail> ParseMail(const std::string& text);

// A way of getting mail to players.
class MailTransport {
public:
    virtual ~MailTransport() = default;

    // Throws std::runtime_error, whose text carries nothing of the message, when it cannot be delivered, and a
    // Refusal when the server has no room to try now.
    virtual void Send(const Mail& mail) = 0;
    // Says that the message's code and link no longer work.
    virtual void Withdraw(const std::string& /*to*/, MailKind /*kind*/) {}
    // Whether Send waits on another machine, which may be slow to answer or never answer.
    virtual bool Waits() const { return false; }
};

}  // namespace vmag::server
