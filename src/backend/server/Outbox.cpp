/*
 * Keeps the live mails in m_mail and, if there is a folder, one .eml file for each. Send, Withdraw
 * and Pending take the mutex and drop spent mail through Discard, which expects the lock to be
 * held. No timer runs, so expired mail stays until the next Send or Pending.
 */
#include "backend/server/Outbox.h"

#include "backend/server/Secrets.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vmag::server {

namespace fs = std::filesystem;

Outbox::Outbox(fs::path folder, Clock clock) : m_folder(std::move(folder)), m_clock(std::move(clock)) {
    if (!m_folder.empty()) {
        fs::create_directories(m_folder);
        // The files hold codes and links in plain text, so the folder is closed to other users.
        fs::permissions(m_folder, fs::perms::owner_all);
        Load();
    }
}

void Outbox::Send(const Mail& mail) {
    const std::lock_guard lock(m_mutex);
    // Must come before Write: the old mail of this address and kind has the same file name, so
    // discarding it later would delete the new file.
    Discard([&](const Mail& old) { return (old.to == mail.to && old.kind == mail.kind) || old.expires <= mail.sent; });
    if (!m_folder.empty()) {
        Write(mail);
    }
    m_mail.push_back(mail);
}

void Outbox::Withdraw(const std::string& to, MailKind kind) {
    const std::lock_guard lock(m_mutex);
    Discard([&](const Mail& mail) { return mail.to == to && mail.kind == kind; });
}

std::vector<Mail> Outbox::Pending() {
    const std::lock_guard lock(m_mutex);
    Discard([now = m_clock()](const Mail& mail) { return mail.expires <= now; });
    return m_mail;
}

// An address may hold a slash, so the name is made from its hash.
fs::path Outbox::FileOf(const Mail& mail) const {
    const char* kind = mail.kind == MailKind::SignIn ? "sign-in" : "password-reset";
    // Made from kind and address alone. Under a changed pattern, Load would pass over the files of
    // earlier runs.
    return m_folder / fmt::format("{}-{:.16}.eml", kind, HashToken(mail.to));
}

void Outbox::Load() {
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::optional<Mail> mail = ParseMail({std::istreambuf_iterator<char>(file), {}});
        // Skips a renamed or copied file, which would double a mail and which Discard could not
        // find by name.
        if (mail && FileOf(*mail) == entry.path()) {
            m_mail.push_back(*mail);
        }
    }
    // Directories are listed in no set order, while Send appends, so sorting once keeps the oldest
    // first.
    std::ranges::sort(m_mail, {}, &Mail::sent);
}

void Outbox::Write(const Mail& mail) const {
    std::ofstream file(FileOf(mail), std::ios::binary);
    // Flushing brings out a full disk here, where it can still be reported.
    if (!(file << FormatMail(mail) << std::flush)) {
        throw std::runtime_error("cannot write to the outbox " + m_folder.string());
    }
    fs::permissions(FileOf(mail), fs::perms::owner_read | fs::perms::owner_write);
}

void Outbox::Discard(const std::function<bool(const Mail&)>& isSpent) {
    // Files go first, since their names come from the entries erased below.
    for (const Mail& mail : m_mail) {
        if (!m_folder.empty() && isSpent(mail)) {
            std::error_code ignored;
            fs::remove(FileOf(mail), ignored);
        }
    }
    std::erase_if(m_mail, isSpent);
}

}  // namespace vmag::server
