#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/core/Strings.h"

namespace vmag {
namespace {

using CurlText = std::unique_ptr<char, void (*)(void*)>;

std::string PartOf(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    curl_url_get(url, part, &text, flags);
    const CurlText owned(text, curl_free);
    return text ? text : "";
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) !=
        CURLUE_OK) {
        return std::nullopt;
    }
    Url url;
    url.m_scheme = PartOf(parsed.get(), CURLUPART_SCHEME);
    url.m_host = PartOf(parsed.get(), CURLUPART_HOST);
    curl_url_set(parsed.get(), CURLUPART_HOST, ToLower(url.m_host).c_str(), 0);
    url.m_normalized = ReplaceAll(PartOf(parsed.get(), CURLUPART_URL, CURLU_NO_DEFAULT_PORT), " ", "%20");
    url.m_beforeQuery = text.substr(0, text.find_first_of("?#"));
    url.m_fragment = text.substr(std::min(text.find('#'), text.size()));

    std::istringstream query(PartOf(parsed.get(), CURLUPART_QUERY));
    for (std::string pair; std::getline(query, pair, '&');) {
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        url.m_query.emplace_back(Unescape(pair.substr(0, equals)),
                                 equals == std::string::npos ? "" : Unescape(pair.substr(equals + 1)));
    }
    return url;
}

std::string Url::Escape(std::string_view text) {
    if (text.empty()) return {};
    return CurlText(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free).get();
}

std::string Url::Unescape(std::string text) {
    std::ranges::replace(text, '+', ' ');
    int length = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length),
                           curl_free);
    return {decoded.get(), static_cast<std::size_t>(length)};
}

bool Url::IsLoopback() const {
    in_addr address{};
    if (inet_pton(AF_INET, m_host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return m_host == "localhost" || m_host == "[::1]";
}

std::optional<std::string> Url::Parameter(std::string_view name) const {
    for (const auto& [key, value] : m_query) {
        if (key == name) return value;
    }
    return std::nullopt;
}

void Url::SetParameter(const std::string& name, const std::string& value) {
    if (!Parameter(name)) m_query.emplace_back(name, "");
    for (auto& [key, held] : m_query) {
        if (key == name) held = value;
    }
}

std::string Url::ToString() const {
    std::string text = m_beforeQuery;
    char separator = '?';
    for (const auto& [name, value] : m_query) {
        text += std::exchange(separator, '&') + Escape(name) + '=' + Escape(value);
    }
    return text + m_fragment;
}

}  // namespace vmag
