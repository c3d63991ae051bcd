/*
 * Delivers one mail per Send through libcurl, blocking the caller until the session ends.
 * SmtpTransport decides once, from the URL's host, whether TLS is required. For each Send a
 * SessionDeadline starts a watching thread and has libcurl open and close its sockets through it,
 * so that the thread can shut them when time runs out. The mutex in SessionDeadline guards the set
 * of open sockets and the two flags, which both threads use.
 */
#include "backend/server/SmtpTransport.h"

#include "backend/server/SlowWork.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace vmag::server {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Lets libcurl take the URL apart, so that the host judged here is the one it will connect to.
// Throws when the URL cannot be parsed or has no host.
std::string HostOf(const std::string& url) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        throw std::runtime_error("the SMTP server's address must look like smtp://host:port");
    }
    // curl_url_get hands over memory that curl_free must release; the returned string is copied
    // from it first.
    const std::unique_ptr<char, void (*)(void*)> owned(host, curl_free);
    return host;
}

// libcurl calls this until it returns 0, which the stream gives once the message is used up.
std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* message) {
    auto& stream = *static_cast<std::istringstream*>(message);
    return static_cast<std::size_t>(stream.read(buffer, static_cast<std::streamsize>(size * count)).gcount());
}

// Ends a session at its deadline by shutting its connections. libcurl's own timeout leaves out the QUIT that closing
// a connection sends, whose answer it then awaits for two minutes, so a server that stops answering would hold the
// caller that long. The sockets are libcurl's to open and close; this only shuts those still open.
class SessionDeadline {
public:
    explicit SessionDeadline(SteadyClock::time_point end)
        : m_watch([this, end] {
              std::unique_lock lock(m_mutex);
              // False means that the deadline passed with the session unfinished; a finished one
              // wakes the thread early and leaves the sockets alone.
              if (!m_changed.wait_until(lock, end, [this] { return m_finished; })) {
                  m_expired = true;
                  for (const curl_socket_t socket : m_open) {
                      // Shutting wakes a wait on the socket but keeps its number in use until
                      // libcurl closes it. Closing it here would let the number pass to another
                      // file while libcurl still used it.
                      shutdown(socket, SHUT_RDWR);
                  }
              }
          }) {}

    ~SessionDeadline() {
        {
            const std::lock_guard lock(m_mutex);
            // Set under the lock, so that the watcher cannot miss it between testing the flag and
            // going to sleep.
            m_finished = true;
        }
        m_changed.notify_one();
        m_watch.join();
    }

    SessionDeadline(const SessionDeadline&) = delete;
    SessionDeadline& operator=(const SessionDeadline&) = delete;

    void Watch(CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &SessionDeadline::Open);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &SessionDeadline::Close);
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    }

private:
    static curl_socket_t Open(void* self, curlsocktype, curl_sockaddr* address) {
        auto& deadline = *static_cast<SessionDeadline*>(self);
        const std::lock_guard lock(deadline.m_mutex);
        // The watcher goes through the open sockets just once, so one opened after that would
        // escape the deadline.
        if (deadline.m_expired) {
            return CURL_SOCKET_BAD;
        }
        const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket != CURL_SOCKET_BAD) {
            deadline.m_open.insert(socket);
        }
        return socket;
    }

    static int Close(void* self, curl_socket_t socket) {
        auto& deadline = *static_cast<SessionDeadline*>(self);
        const std::lock_guard lock(deadline.m_mutex);
        // Forgotten and closed under one lock: otherwise the watcher could shut a number that had
        // already gone to another socket.
        deadline.m_open.erase(socket);
        return close(socket);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<curl_socket_t> m_open;
    bool m_finished = false;
    bool m_expired = false;
    std::thread m_watch;  // last, so that it starts once the rest is ready
};

}  // namespace

SmtpTransport::SmtpTransport(SmtpSettings settings) : m_settings(std::move(settings)) {
    const std::string host = HostOf(m_settings.url);
    // libcurl gives an IPv6 host with its brackets, hence "[::1]".
    m_isLocal = host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

// Returns once the session has succeeded. It throws Refusal::Busy when no thread can be started
// for the deadline, and std::runtime_error when the session fails.
void SmtpTransport::Send(const Mail& mail) {
    const std::chrono::seconds session(m_settings.sessionSeconds);
    // Declared first so that it outlives the session, whose closing it bounds too. With no thread to watch the
    // deadline, the session would be bounded by nothing.
    std::optional<SessionDeadline> deadline;
    try {
        deadline.emplace(SteadyClock::now() + session);
    } catch (const std::system_error&) {
        throw Refusal::Busy(SlowWork::kRetrySeconds);
    }
    // libcurl keeps a pointer to this list, not a copy, so it is declared before the handle and
    // freed after it.
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(
        curl_slist_append(nullptr, ("<" + mail.to + ">").c_str()), curl_slist_free_all);
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    std::istringstream message(FormatMail(mail));

    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, m_settings.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // With CURLUSESSL_ALL the session fails if the server offers no TLS, rather than sending the
    // password and the mail in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(m_isLocal ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!m_settings.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.c_str());
    }
    // libcurl copies text options, so this temporary string may end with the statement.
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + mail.from + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &message);
    // libcurl wants milliseconds: 10 seconds become 10000.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(session / std::chrono::milliseconds(1)));
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with many
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Must come before the transfer, so that its sockets are opened through SessionDeadline.
    deadline->Watch(curl);

    if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK) {
        throw std::runtime_error(std::string("SMTP: ") + curl_easy_strerror(result));
    }
}

}  // namespace vmag::server
