#include "backend/server/SmtpTransport.h"

#include <curl/curl.h>

#include <memory>
#include <sstream>
#include <stdexcept>

namespace vmag::server {
namespace {

constexpr long kTimeoutSeconds = 10;

std::string HostOf(const std::string& url) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        throw std::runtime_error("the SMTP server's address must look like smtp://host:port");
    }
    const std::unique_ptr<char, void (*)(void*)> owned(host, curl_free);
    return host;
}

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* message) {
    auto& stream = *static_cast<std::istringstream*>(message);
    return static_cast<std::size_t>(stream.read(buffer, static_cast<std::streamsize>(size * count)).gcount());
}

}  // namespace

SmtpTransport::SmtpTransport(SmtpSettings settings) : m_settings(std::move(settings)) {
    const std::string host = HostOf(m_settings.url);
    m_isLocal = host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

void SmtpTransport::Send(const Mail& mail) {
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(
        curl_slist_append(nullptr, ("<" + mail.to + ">").c_str()), curl_slist_free_all);
    const std::unique_ptr<CURL, void (*)(CURL*)> session(curl_easy_init(), curl_easy_cleanup);
    std::istringstream message(FormatMail(mail));

    CURL* curl = session.get();
    curl_easy_setopt(curl, CURLOPT_URL, m_settings.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(m_isLocal ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!m_settings.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + mail.from + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &message);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK) {
        throw std::runtime_error(std::string("SMTP: ") + curl_easy_strerror(result));
    }
}

}  // namespace vmag::server
