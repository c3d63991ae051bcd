#include <fmt/format.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/GameApp.h"
#include "backend/client/Backend.h"
#include "backend/client/Json.h"
#include "drive/Driver.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "fuzz/Readers.h"
#include "packages/messaging/CacheFiles.h"
#include "packages/messaging/ImageDownloader.h"
#include "packages/services/ReliableTimeManager.h"
#include "packages/services/quillfortPlusSystem.h"
#include "packages/services/screens/landingScreen.h"

namespace vmag::fuzz {
namespace {

// Answers every request with the status and body of the input under way.
class AnswerServer {
public:
    AnswerServer() {
        const auto answer = [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            response.status = m_status;
            response.set_content(m_body, "application/json");
        };
        m_http.Get(".*", answer);
        m_http.Post(".*", answer);
        // Else each answer waits some 40 ms for the client's delayed acknowledgement.
        m_http.set_tcp_nodelay(true);
        m_port = m_http.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            fmt::print(stderr, "The fuzzer's server cannot listen on loopback\n");
            std::_Exit(1);
        }
        m_listener = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) std::this_thread::yield();
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}", m_port); }

    void Answer(int status, std::string body) {
        const std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }

private:
    httplib::Server m_http;
    std::thread m_listener;
    int m_port = 0;
    std::mutex m_mutex;
    int m_status = 200;
    std::string m_body = "{}";
};

AnswerServer& Server() {
    static auto* server = new AnswerServer;
    return *server;
}

// The game at its landing screen, with its back end at the harness's server. It is never ended, since libFuzzer
// leaves by exit(). Its errors are the inputs' doing, and no finding.
Driver& AnsweredGame() {
    static Driver& driver = *[] {
        auto* started = new Driver({.game = {.backendUrl = Server().Url()}}, std::cout);
        started->Logged().Allow("");
        started->RunUntil([] { return Find<landingScreen>() != nullptr; });
        return started;
    }();
    return driver;
}

// Frames go by until the game has read its answers. A call that never ends is a hang, which libFuzzer reports.
void RunUntil(const std::function<bool()>& done) {
    while (!done()) AnsweredGame().Step();
}

// The input is the body, after a first line with the status when it begins with three digits and a line break.
std::pair<int, std::string> StatusAndBody(const std::string& input) {
    const bool hasStatus =
        input.size() >= 4 && input[3] == '\n' && std::all_of(input.begin(), input.begin() + 3, isdigit);
    if (!hasStatus) return {200, input};
    const int status = std::stoi(input.substr(0, 3));
    return {status >= 200 && status <= 599 ? status : 200, input.substr(4)};
}

std::string ScratchFile(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "answers";
    std::filesystem::create_directories(folder);
    return folder / name;
}

}  // namespace

// Every call of the game to its back end gets the same answer: the sign-ins, the functions, the values set for all
// players, the clock and the country.
void ReadServerAnswer(const std::string& input) {
    Driver& driver = AnsweredGame();
    const auto [status, body] = StatusAndBody(input);
    Server().Answer(status, body);

    quillfortPlusSystem& hub = *quillfortPlusSystem::Instance();
    const std::string email = "player@example.com";
    const std::vector<Task<>> calls = {hub.SigninWithEmailCredentialAsync(email, "password1", true),
                                       hub.CreateUserWithEmailAsync(email, "password1"),
                                       hub.Reload(),
                                       hub.SendEmailLinkClient(email, true),
                                       hub.ResetEmailPasswordClient(email),
                                       hub.GetCustomToken(email, "password1"),
                                       hub.SendFeedback("Fine", 4)};
    const Task<std::string> code = hub.GetLinkCode(email, "123456");
    const Task<bool> deletion = hub.DeleteCurrentUser();
    const std::string configFile = ScratchFile("remote-config.json");
    std::filesystem::remove(configFile);
    RemoteConfig config(Backend::Current().connection, configFile);
    const Task<> fetch = config.Fetch();
    const RoutineHandle country = hub.Start(hub.GetCountryCodeCloud());
    // The clock is measured again as the game comes back to the foreground.
    driver.Game().SetFocus(false);
    driver.Game().SetFocus(true);

    RunUntil([&] {
        return std::ranges::all_of(calls, &Task<>::IsDone) && code.IsDone() && deletion.IsDone() && fetch.IsDone() &&
               country.IsDone() && !ReliableTimeManager::Instance->IsUpdating();
    });

    // What was fetched is what the next run starts with.
    if (config.LastFetchStatus() == RemoteConfig::FetchStatus::Success) {
        config.Activate();
        const RemoteConfig kept(Backend::Current().connection, configFile);
        for (const auto& [key, value] : TextMembers(Json::parse(body))) {
            if (kept.Get(key).text != value || config.Get(key).text != value) std::abort();
        }
    }
    // So is the sign-in.
    const AuthClient& auth = Backend::Current().auth;
    const AuthClient restored(Backend::Current().connection, Backend::Current().settings.ServerFile("sign-in"));
    if (restored.CurrentUser() != auth.CurrentUser() || restored.SessionToken() != auth.SessionToken()) std::abort();
}

// A picture of the inbox, downloaded, kept and shown.
void ReadPicture(const std::string& input) {
    AnsweredGame();
    Server().Answer(200, input);
    quillfortPlusSystem& hub = *quillfortPlusSystem::Instance();
    const std::string url = Server().Url() + "/files/inbox/picture.png";

    std::shared_ptr<Sprite> downloaded;
    const RoutineHandle download = hub.Start(ImageDownloader::Instance().DownloadSprite(
        url, [&](std::shared_ptr<Sprite> sprite) { downloaded = std::move(sprite); }));
    RunUntil([&] { return download.IsDone(); });
    // A picture that came whole shows, as itself or as the placeholder.
    if (!downloaded) std::abort();

    // The next card that shows it is served from the file, within the frame.
    std::shared_ptr<Sprite> cached;
    const RoutineHandle again = hub.Start(ImageDownloader::Instance().DownloadSprite(
        url, [&](std::shared_ptr<Sprite> sprite) { cached = std::move(sprite); }));
    if (!again.IsDone() || !cached || cached->pixelSize != downloaded->pixelSize) std::abort();

    DrawList list;
    Painter painter(list, Mat4(1), {540, 960});
    painter.DrawSprite(*cached, Rect::FromCorners({0, 0}, {200, 120}), {});
    std::filesystem::remove_all(CacheFiles::ImageDirectory());
}

}  // namespace vmag::fuzz
