#pragma once

#include "backend/server/Mail.h"
#include "backend/server/ServerSettings.h"

#include <filesystem>
#include <mutex>
#include <vector>

namespace vmag::server {

// Keeps each message, as a file in a folder, for as long as its code and link work.
class Outbox : public MailTransport {
public:
    // Takes up the mail of earlier runs. Without a folder, mail is kept in memory only.
    Outbox(std::filesystem::path folder, Clock clock);

    void Send(const Mail& mail) override;
    void Withdraw(const std::string& to, MailKind kind) override;

    // Oldest first.
    std::vector<Mail> Pending();

private:
    std::filesystem::path FileOf(const Mail& mail) const;
    void Load();
    void Write(const Mail& mail) const;
    void Discard(const std::function<bool(const Mail&)>& isSpent);

    std::filesystem::path m_folder;
    Clock m_clock;
    std::mutex m_mutex;
    std::vector<Mail> m_mail;
};

}  // namespace vmag::server
