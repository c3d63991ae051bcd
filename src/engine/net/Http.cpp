#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <list>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/platform/DataFiles.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr int kDrainPollMs = 5;

// One request under way.
class Transfer {
public:
    Transfer(CURLM* multi, HttpRequest request, const Url& url) : m_multi(multi), m_request(std::move(request)) {
        for (const std::string& header : m_request.headers) m_headers = curl_slist_append(m_headers, header.c_str());
        Set(CURLOPT_URL, m_request.url.c_str());
        Set(CURLOPT_HTTPHEADER, m_headers);
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, url.Scheme() == "https" ? "https" : kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, long{m_request.followRedirects});
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // To the library 0 means no limit.
        Set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(m_request.timeoutSeconds * 1000)));
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // a time-out does not wait for a stuck name lookup
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (url.IsLoopback()) Set(CURLOPT_PROXY, "");
        if (m_request.body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body->size()));
            Set(CURLOPT_POSTFIELDS, m_request.body->data());
        }
        curl_multi_add_handle(m_multi, m_handle);
    }

    ~Transfer() {
        curl_multi_remove_handle(m_multi, m_handle);
        curl_easy_cleanup(m_handle);
        curl_slist_free_all(m_headers);
    }

    const CURL* Handle() const { return m_handle; }

    HttpResponse TakeResponse(CURLcode outcome) {
        if (outcome == CURLE_WRITE_ERROR) return {.error = "The answer is too large"};
        if (outcome != CURLE_OK) return {.error = curl_easy_strerror(outcome)};
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        // In seconds, from either form of the header, a number or a date.
        curl_off_t retryAfter = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RETRY_AFTER, &retryAfter);
        return {static_cast<int>(status), std::move(m_body), status / 100 == 2 ? "" : fmt::format("HTTP {}", status),
                static_cast<int>(std::clamp<curl_off_t>(retryAfter, 0, std::numeric_limits<int>::max()))};
    }

    const Promise<HttpResponse> promise{};

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(m_handle, option, value);
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.m_body.size() + count > transfer.m_request.maxBytes) return CURL_WRITEFUNC_ERROR;
        transfer.m_body.append(bytes, count);
        return count;
    }

    CURLM* m_multi;
    CURL* m_handle = curl_easy_init();
    curl_slist* m_headers = nullptr;
    HttpRequest m_request;
    std::string m_body;
    PendingWork m_pending;
};

// All requests under way, and the connections they share.
class Transfers {
public:
    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
    }

    ~Transfers() {
        for (const Transfer& transfer : m_running) transfer.promise.Cancel();
        m_running.clear();
        curl_multi_cleanup(m_multi);
    }

    bool IsIdle() const { return m_running.empty(); }

    Task<HttpResponse> Begin(HttpRequest request, const Url& url) {
        return m_running.emplace_back(m_multi, std::move(request), url).promise.GetTask();
    }

    void Advance() {
        if (IsIdle()) return;
        int count = 0;
        curl_multi_perform(m_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(m_multi, &count)) {
            const auto transfer = std::ranges::find(m_running, message->easy_handle, &Transfer::Handle);
            transfer->promise.Resolve(transfer->TakeResponse(message->data.result));
            m_running.erase(transfer);
        }
    }

    void WaitForActivity() { curl_multi_poll(m_multi, nullptr, 0, kDrainPollMs, nullptr); }

private:
    CURLM* m_multi = nullptr;
    std::list<Transfer> m_running;
};

// Made by the first request. A plain pointer, so that no task is cancelled while statics are being destroyed.
Transfers* g_transfers = nullptr;

const FrameSystem kAdvance(Phase::Network, [] {
    if (g_transfers) g_transfers->Advance();
});
const FrameSystem kCancel(Phase::Reset, [] { delete std::exchange(g_transfers, nullptr); });

}  // namespace

Task<HttpResponse> Http::Send(HttpRequest request) {
    const std::optional<Url> url = Url::Parse(request.url);
    if (!url) return FinishedTask(HttpResponse{.error = "The address is malformed"});
    if (!g_transfers) g_transfers = new Transfers;
    return g_transfers->Begin(std::move(request), *url);
}

Task<HttpResponse> Http::Get(std::string url, float timeoutSeconds) {
    return Send({.url = std::move(url), .timeoutSeconds = timeoutSeconds});
}

Task<HttpResponse> Http::Download(std::string url, std::string file, float timeoutSeconds) {
    Promise<HttpResponse> saved;
    Get(std::move(url), timeoutSeconds).Map([file = std::move(file), saved](const Task<HttpResponse>& task) {
        if (!task.Succeeded()) return task.Failed() ? saved.Fail(task.Error()) : saved.Cancel();
        const HttpResponse& response = task.Result();
        if (!response.Ok()) return saved.Resolve({.status = response.status, .error = response.error});
        // Written off the frame, which would wait for the disk.
        Files::WriteInBackground(file, response.body)
            .Map([saved, status = response.status, error = response.error](const Task<bool>& written) {
                const bool unsaved = !written.Succeeded() || !written.Result();
                saved.Resolve({.status = status, .error = unsaved ? "The file cannot be written" : error});
            });
    });
    return saved.GetTask();
}

void Http::Drain(float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (g_transfers && !g_transfers->IsIdle() && std::chrono::steady_clock::now() < deadline) {
        g_transfers->WaitForActivity();
        g_transfers->Advance();
    }
}

}  // namespace vmag
