#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>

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

// The decoded name of a query piece and, after its first '=', its value as written.
std::pair<std::string, std::optional<std::string_view>> SplitPiece(std::string_view piece) {
    const size_t equals = piece.find('=');
    if (equals == piece.npos) return {Url::Unescape(std::string(piece)), std::nullopt};
    return {Url::Unescape(std::string(piece.substr(0, equals))), piece.substr(equals + 1)};
}

bool IsNamed(std::string_view piece, std::string_view name) {
    return ToLower(SplitPiece(piece).first) == ToLower(name);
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
    const size_t fragment = std::min(text.find('#'), text.size());
    const size_t query = std::min(text.find('?'), fragment);
    url.m_beforeQuery = text.substr(0, query);
    url.m_fragment = text.substr(fragment);
    if (query < fragment) url.m_query = Split(std::string_view(text).substr(query + 1, fragment - query - 1), '&');
    std::erase(url.m_query, "");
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
    std::optional<std::string> found;
    for (const std::string& piece : m_query) {
        const auto [key, value] = SplitPiece(piece);
        if (ToLower(key) != ToLower(name)) continue;
        if (value) return Unescape(std::string(*value));
        found = "";
    }
    return found;
}

void Url::SetParameter(const std::string& name, const std::string& value) {
    const auto first = std::ranges::find_if(m_query, [&](const std::string& piece) { return IsNamed(piece, name); });
    if (first == m_query.end()) {
        m_query.push_back(Escape(name) + '=' + Escape(value));
        return;
    }
    *first = first->substr(0, first->find('=')) + '=' + Escape(value);
    m_query.erase(
        std::remove_if(first + 1, m_query.end(), [&](const std::string& piece) { return IsNamed(piece, name); }),
        m_query.end());
}

std::string Url::ToString() const {
    return m_beforeQuery + (m_query.empty() ? "" : "?" + Join(m_query, "&")) + m_fragment;
}

}  // namespace vmag
