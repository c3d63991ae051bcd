#include "packages/messaging/promotion/UrlParams.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/net/Url.h"

namespace vmag {
namespace {

// An address cut around its query, with nothing decoded.
struct QueryPieces {
    std::string before;
    std::vector<std::string> pieces;
    std::string fragment;

    explicit QueryPieces(const std::string& url) {
        const size_t end = std::min(url.find('#'), url.size());
        const size_t start = std::min(url.find('?'), end);
        before = url.substr(0, start);
        fragment = url.substr(end);
        if (start < end) pieces = Split(url.substr(start + 1, end - start - 1), '&');
        std::erase(pieces, "");
    }

    // Null when there is no "name=value" piece of that name.
    std::string* Find(const std::string& name) {
        for (std::string& piece : pieces) {
            const size_t equals = piece.find('=');
            if (equals != piece.npos && ToLower(Url::Unescape(piece.substr(0, equals))) == ToLower(name)) return &piece;
        }
        return nullptr;
    }
};

}  // namespace

std::string UrlParams::GetURLParam(const std::string& url, const std::string& name) {
    if (!Url::Parse(url)) return "";
    QueryPieces query(url);
    const std::string* piece = query.Find(name);
    return piece ? Url::Unescape(piece->substr(piece->find('=') + 1)) : "";
}

std::string UrlParams::SetURLParam(const std::string& url, const std::string& name, const std::string& value) {
    QueryPieces query(url);
    if (std::string* piece = query.Find(name)) {
        piece->replace(piece->find('=') + 1, piece->npos, Url::Escape(value));
    } else {
        query.pieces.push_back(Url::Escape(name) + "=" + Url::Escape(value));
    }
    return query.before + "?" + Join(query.pieces, "&") + query.fragment;
}

bool UrlParams::IsQFCrossPromoUrl(const std::string& url) {
    return !GetURLParam(url, "gamePromoted").empty();
}

}  // namespace vmag
