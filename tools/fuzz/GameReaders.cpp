/*
 * Feeds one fuzz input to each reader's parser and carries the result on through the steps the
 * game would take with it, such as saving, caching, laying out or showing. Refusal by exception is
 * a normal outcome where UnlessRefused wraps the call, while a broken round trip ends in abort.
 * Most readers share one running game, started on first use, so state left by one input can reach
 * the next. Files go through a single scratch folder that is emptied for each write.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/GameApp.h"
#include "drive/Driver.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Painter.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Button.h"
#include "fuzz/Readers.h"
#include "game/loot/SaveManager.h"
#include "packages/messaging/CacheFiles.h"
#include "packages/messaging/LiveopsMessaging.h"
#include "packages/messaging/PostFilters.h"
#include "packages/messaging/WireFormats.h"
#include "packages/messaging/blocks/HtmlNode.h"
#include "packages/messaging/blocks/HtmlToStyledText.h"
#include "packages/messaging/promotion/UrlParams.h"
#include "packages/services/quillfortPlusSystem.h"
#include "packages/services/screens/LandingBundle.h"
#include "packages/services/screens/landingScreen.h"

namespace vmag::fuzz {
namespace {

// The game at its landing screen. It is never ended, since libFuzzer leaves by exit().
GameApp& Game() {
    // The static is a reference to a heap object, so the start-up is paid once and no destructor
    // runs at exit.
    static Driver& driver = *[] {
        auto* started = new Driver({}, std::cout);
        started->RunUntil([] { return Find<landingScreen>() != nullptr; });
        return started;
    }();
    return driver.Game();
}

void RunFrame() {
    Game().Frame(1.0f / Driver::kFramesPerSecond, Drawing::Off);
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "scratch";
    // Nothing of an earlier input may remain, which also means that a path returned before is no
    // longer valid.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
}

// For the readers that refuse by throwing.
template <class Read>
auto UnlessRefused(Read read) -> decltype(read()) {
    // The return type is spelled out in the signature because the empty braces below cannot be
    // deduced. Callers test the result as a condition, where a refusal reads as false. Anything
    // thrown that is not a std::exception still escapes.
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

// A fixed player, day and clock, so that the same input takes the same path on each run.
RichInboxFetchOptions Player() {
    return RichInboxFetchOptions{.GetPlayedDay = [] { return 3; },
                                 .GetVendorId = [] { return "0f3c"; },
                                 .UtcTimeSeconds = 1'800'000'000,
                                 .LanguageCode = "en",
                                 .CountryCode = "us",
                                 .Platform = PostPlatform::Android}
        .WithDefaults();
}

}  // namespace

// Loads a wallet from arbitrary bytes, saves it, and loads it again from the same folder. The
// scratch folder must not be rewritten in between, since that would delete the saved file.
void ReadPreferences(const std::string& input) {
    const std::filesystem::path file = WriteScratchFile("preferences.json", input);
    Preferences::Attach(file.parent_path());
    const CurrencyData wallet = CurrencyData::Load();
    wallet.Save();
    LiveopsMessaging::ReadMessageIds();
    Preferences::Reset();

    // Whatever was accepted must be readable again after a save.
    Preferences::Attach(file.parent_path());
    // Whatever the first load made of the input is the reference: a wallet read as 250 coins must
    // come back as 250.
    if (!Preferences::Has(CurrencyData::SaveKey) || CurrencyData::Load().Coins != wallet.Coins) std::abort();
    Preferences::Reset();
}

// Tries the same input as three formats in turn. Each has its own UnlessRefused, so being refused
// as an index does not keep it from being read as placements or games.
void ReadInboxIndex(const std::string& input) {
    Game();
    const RichInboxFetchOptions player = Player();
    if (const auto index = UnlessRefused([&] { return WireFormats::ReadIndex(input); })) {
        LiveopsMessaging messaging(*quillfortPlusSystem::Instance());
        // The options are set before ParseIndex, so that the index is parsed for this player.
        messaging.SetOptions(player);
        messaging.SetUnreadMessageCount(messaging.ParseIndex(*index));
    }
    if (const auto document = UnlessRefused([&] { return WireFormats::ReadPlacements(input); })) {
        const PlacementInstance shown{.timesTriggered = 2, .timeStampLastShown = 20, .timeStampFirstTriggered = 10};
        for (const Placement& placement : document->placements) {
            // The verdict is dropped; the point is that conditions from any accepted input can be
            // evaluated.
            ConditionTester(player).CheckConditions(placement.conditions, &shown, 100, 30);
        }
    }
    UnlessRefused([&] { return WireFormats::ReadGames(input); });
}

void ReadPost(const std::string& input) {
    Game();
    const auto read = UnlessRefused([&] { return WireFormats::ReadPost(input); });
    if (!read) return;
    // Whatever was downloaded is cached, complete or not, and the next fetch reads it back as it was.
    const RichInboxIndexEntry entry{.group = read->group,
                                    .version = read->version,
                                    .status = read->status,
                                    .filename = "post.json",
                                    .fullUri = "http://127.0.0.1/inbox/post.json?version=1"};
    RichInboxPost downloaded = *read;
    CacheFiles::SetPostCache(entry, downloaded);
    // The cache is written off the frame; a write that never lands is a finding too.
    const std::string file = CacheFiles::PostDirectory() + entry.filename;
    // Taken from `downloaded` after the call above, so a change made to it there would be part of
    // the expected text.
    const std::string written = WireFormats::WritePost(downloaded);
    // Polls every 20 microseconds for up to 10 seconds. The whole text is compared, so a
    // half-written file or one left by another input does not end the wait.
    for (const auto start = std::chrono::steady_clock::now(); Files::Read(file) != written;
         std::this_thread::sleep_for(std::chrono::microseconds(20))) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) std::abort();
    }
    const std::optional<RichInboxPost> cached = CacheFiles::GetPostCache(entry);
    // Posts are compared by their written form, and completeness is compared separately.
    if (!cached || cached->IsComplete() != read->IsComplete() ||
        WireFormats::WritePost(*cached) != WireFormats::WritePost(downloaded)) {
        std::abort();
    }
    if (!read->IsComplete()) return;
    const auto shown = std::make_shared<RichInboxPost>(*cached);
    // The cached and the parsed post go in together, so filtering and sorting also meet two
    // entries with the same content.
    SortPosts(FilterPosts({shown, std::make_shared<RichInboxPost>(*read)}, Player()));
    // French differs from the player's language, and the post may or may not have it.
    shown->GetTranslation("fr").Blocks();
}

// Takes the input down two independent paths: splitting into blocks, and parsing to a tree that
// becomes styled text. The converted text goes on to ReadStyledText outside UnlessRefused, so an
// exception thrown there is not swallowed.
void ReadHtml(const std::string& input) {
    UnlessRefused([&] { return SplitIntoBlocks(input, {}, false); });
    if (const auto tree = UnlessRefused([&] { return HtmlNode::Parse(input); })) {
        ReadStyledText(ConvertHtmlToStyledText(*tree));
    }
}

void ReadStyledText(const std::string& input) {
    TextRenderer text;
    text.text = input;
    text.fontSize = 36;
    // The length picks the settings, so no input bytes are spent on them. 6 bytes give no minimum
    // size and right to left, 7 give 12 and left to right, 8 give neither, 9 give both.
    text.minFontSize = input.size() % 2 ? 12 : 0;
    text.rightToLeft = input.size() % 3 == 0;
    text.TextWidth();
    text.TextHeight(600);

    DrawList list;
    Painter painter(list, Mat4(1), {540, 960});
    text.PaintIn(painter, Rect::FromCorners({0, 0}, {600, 400}), {});
}

void ReadLandingBundle(const std::string& input) {
    // The comma starts the game before the landing screen is looked up. This runs once, so the
    // landing screen has to be there only for the first input.
    static const Ref<Object> overlay = (Game(), Find<landingScreen>()->Owner().Parent());
    const auto bundle = LandingBundle::Open(WriteScratchFile("bundle", input));
    const Ref<Object> original = bundle ? bundle->LoadTemplate("screen_landing_bosses") : nullptr;
    // Covers both a bundle that did not open and one without this template.
    if (!original) return;

    const Ref<Object> screen = SpawnInactive(*original, overlay);
    screen->SetActive(true);
    RunFrame();
    // RunFrame has drawing off, so the capture is what takes the new screen through the renderer.
    Game().GetRenderer().Capture();
    // Both the copy and the template go, or they would pile up in the one game that serves all
    // inputs.
    DestroyNow(screen);
    DestroyNow(original);
}

// Gives the input to the game as an opened link, then to the helpers that edit or inspect
// addresses. Their results are dropped, so only a crash, hang or escaped exception counts.
void ReadDeepLink(const std::string& input) {
    Game().OpenLink(input);
    const Ref<quillfortPlusSystem> hub = quillfortPlusSystem::Instance();
    hub->AddVendorIDToURL(input);
    hub->ResetEmailLink();
    UrlParams::IsQFCrossPromoUrl(input);
    // The value has a space in it, so it passes through escaping on the way in and back on the way
    // out, whatever the input looks like.
    UrlParams::GetURLParam(UrlParams::SetURLParam(input, "vendorId", "a b"), "vendorId");
    // Gives the game a frame to act on the link while this input is still the current one.
    RunFrame();
}

}  // namespace vmag::fuzz
