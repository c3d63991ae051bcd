#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vmag {

// A mail that the game's own server has sent, and that is neither used nor expired.
struct PendingMail {
    std::string to;
    std::string subject;
    std::string code;  // empty in a password-reset mail
    std::string link;

    // What a tap on it does: a sign-in link goes to the deep-link event, any other to the browser.
    void Open() const;

    bool operator==(const PendingMail&) const = default;
};

// Where the back end is, and what this install needs to talk to it.
struct BackendSettings {
    std::string url;     // without a closing slash; empty when there is no back end
    std::string folder;  // for the client's files; empty keeps them in memory
    std::string apiKey;
    std::string geoIpSecret;
    std::string passwordKey;  // 16 raw bytes
    // Set only when the server runs inside the game.
    std::function<std::vector<PendingMail>()> readOutbox;
    // The server inside the game found its accounts damaged as it started, set them aside and began anew.
    bool accountsSetAside = false;
    // Why the server inside the game keeps its accounts for this run only, such as a database that cannot be written;
    // empty when it keeps them on disk.
    std::string accountsNotKept;
    // What the server inside the game has done, since it was last asked, with accounts that it found damaged as it
    // ran.
    struct AccountsBegunAnew {
        bool begun = false;   // set them aside and began anew
        std::string notKept;  // why the new ones last for this run only; empty when they are kept
    };
    // Set only when the server runs inside the game.
    std::function<AccountsBegunAnew()> accountsBegunAnew;

    // Takes the keys from the environment. The secret and the password key, when unset, are made once per install.
    static BackendSettings Load(const std::string& folder);

    // Empty without a folder.
    std::string File(const std::string& name) const;
    // The same for what belongs to one server, so that no server is shown another's token.
    std::string ServerFile(const std::string& name) const;
};

}  // namespace vmag
