/*
 * Turns a Mail into message text with CRLF line ends and reads such text back. The X- headers
 * carry the fields that ParseMail needs to rebuild the Mail, so both functions must agree on their
 * names.
 */
#include "backend/server/Mail.h"

#include "backend/server/Secrets.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace vmag::server {

std::string FormatMail(const Mail& mail) {
    std::string text;
    const auto header = [&text](const char* name, const auto& value) {
        text += fmt::format("{}: {}\r\n", name, value);
    };
    header("From", mail.from);
    header("To", mail.to);
    header("Subject", mail.subject);
    header("Date", fmt::format("{:%a, %d %b %Y %H:%M:%S} +0000", fmt::gmtime(mail.sent)));
    // Without an "@", find gives npos, which plus 1 wraps to 0, so the whole sender stands as the
    // domain.
    header("Message-ID", fmt::format("<{}@{}>", RandomHex(16), mail.from.substr(mail.from.find('@') + 1)));
    header("MIME-Version", "1.0");
    header("Content-Type", "text/plain; charset=utf-8");
    if (mail.kind == MailKind::SignIn) {
        header("X-Code", mail.code);
    }
    header("X-Link", mail.link);
    header("X-Sent", mail.sent);
    header("X-Expires", mail.expires);
    text += "\r\n";

    std::istringstream body(mail.body);
    // A last line without a line break gains one here.
    for (std::string line; std::getline(body, line);) {
        text += line + "\r\n";
    }
    return text;
}

std::optional<Mail> ParseMail(const std::string& text) {
    std::string plain = text;
    std::erase(plain, '\r');
    std::istringstream lines(plain);
    std::map<std::string, std::string> headers;
    // Stops after taking the empty line, which leaves the stream at the body.
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        // The first ": " splits, so "Subject: Re: x" gives "Re: x".
        if (const std::size_t colon = line.find(": "); colon != std::string::npos) {
            headers[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    if (!headers.contains("To") || !headers.contains("X-Link")) {
        return std::nullopt;
    }

    Mail mail;
    // Must precede the lookups below, since headers["X-Code"] adds the missing key.
    mail.kind = headers.contains("X-Code") ? MailKind::SignIn : MailKind::PasswordReset;
    mail.from = headers["From"];
    mail.to = headers["To"];
    mail.subject = headers["Subject"];
    mail.code = headers["X-Code"];
    mail.link = headers["X-Link"];
    mail.sent = std::strtoll(headers["X-Sent"].c_str(), nullptr, 10);
    mail.expires = std::strtoll(headers["X-Expires"].c_str(), nullptr, 10);
    std::getline(lines, mail.body, '\0');
    return mail;
}

}  // namespace vmag::server
