/*
 * Turns a picture's address into a local file, and that file into a texture or sprite.
 * DownloadSprite builds on DownloadTexture, which builds on DownloadFile; that one has Obtain find
 * the file, join a running download or start a new one, and awaits the result. A download writes
 * through Store and settles its task only after the write, so a waiting routine goes on to the
 * file once it is stored.
 */
#include "packages/messaging/ImageDownloader.h"

#include "backend/client/Cipher.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/platform/DataFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "packages/messaging/CacheFiles.h"

namespace vmag {
namespace {

constexpr size_t kMaxImageBytes = 8 << 20;

// Whatever a whole answer brought is kept, pictures that do not decode too: a cached file is never asked for again,
// and those show as the placeholder. Written off the frame, which would wait for the disk.
Task<bool> Store(const HttpResponse& reply, const std::string& path) {
    if (!reply.Ok()) {
        Log::Error("[ZRK+] Image download error: {}", reply.error);
        return FinishedTask(false);
    }
    CacheFiles::MakeFolder(CacheFiles::ImageDirectory());
    return Files::WriteInBackground(path, reply.body).Map([](const Task<bool>& written) {
        const bool stored = written.Succeeded() && written.Result();
        if (!stored) Log::Error("[ZRK+] Image download error: The file cannot be written");
        return stored;
    });
}

}  // namespace

ImageDownloader& ImageDownloader::Instance() {
    static ImageDownloader instance;
    return instance;
}

Routine ImageDownloader::DownloadFile(std::string url, std::function<void(const std::string&)> onCompleted) {
    const std::optional<Url> parsed = Url::Parse(url);
    if (!parsed || !parsed->IsWeb()) {
        Log::Warning("[ZRK+] Image URL is not valid: {} - not an http or https address", url);
        co_return;
    }
    // Both the file name and the key of the running downloads come from the normalized address, so
    // spellings that normalize alike share one file and one request.
    const std::string path = CacheFiles::ImageDirectory() + ConvertMD5(parsed->Normalized());
    const Task<bool> file = Obtain(parsed->Normalized(), path);
    co_await file;
    if (file.Succeeded() && file.Result()) onCompleted(path);
}

Routine ImageDownloader::DownloadTexture(std::string url, std::function<void(std::shared_ptr<Texture>)> onCompleted) {
    return DownloadFile(std::move(url), [onCompleted](const std::string& path) {
        // A file that cannot be read gives no texture, and then the requester is not called.
        if (std::shared_ptr<Texture> texture = LoadAsTexture(path)) onCompleted(std::move(texture));
    });
}

Routine ImageDownloader::DownloadSprite(std::string url, std::function<void(std::shared_ptr<Sprite>)> onCompleted) {
    return DownloadTexture(std::move(url), [onCompleted](std::shared_ptr<Texture> texture) {
        onCompleted(ConvertToSprite(std::move(texture)));
    });
}

Task<bool> ImageDownloader::Obtain(const std::string& address, const std::string& path) {
    if (CacheFiles::Exists(path)) {
        // Restarts the file's age, so that the sweep of unused images spares pictures still in
        // use.
        CacheFiles::MarkUsed(path);
        Log::Info("[ZRK+] Using the cached image file: {}", address);
        return FinishedTask(true);
    }
    // Finished downloads are dropped before the lookup, so one that failed is not handed out again
    // but tried anew.
    std::erase_if(m_downloadingImages, [](const auto& download) { return download.second.IsDone(); });
    if (const auto running = m_downloadingImages.find(address); running != m_downloadingImages.end()) {
        Log::Info("[ZRK+] Image already downloading: {}", address);
        return running->second;
    }

    Log::Info("[ZRK+] Starting to download: {}", address);
    // The callbacks hold copies of the promise and the path, and nothing of the requester, so the
    // download can settle its task even if the routine that asked has stopped.
    Promise<bool> stored;
    Http::Send({.url = address, .maxBytes = kMaxImageBytes}).Map([path, stored](const Task<HttpResponse>& request) {
        if (!request.Succeeded()) return stored.Resolve(false);
        Store(request.Result(), path).Map([stored](const Task<bool>& written) {
            stored.Resolve(written.Succeeded() && written.Result());
        });
    });
    const Task<bool> download = stored.GetTask();
    m_downloadingImages.emplace(address, download);
    return download;
}

std::shared_ptr<Texture> ImageDownloader::LoadAsTexture(const std::string& path) {
    const std::optional<std::string> bytes = Files::Read(path);
    if (!bytes) {
        Log::Error("[ZRK+] Error while loading the image file: {} - it cannot be opened", path);
        return nullptr;
    }
    const std::shared_ptr<Texture> texture = Texture::FromEncoded(*bytes);
    return texture ? texture : Texture::Placeholder();
}

std::shared_ptr<Sprite> ImageDownloader::ConvertToSprite(std::shared_ptr<Texture> texture) {
    return Sprite::FromTexture(std::move(texture));
}

std::string ImageDownloader::ConvertMD5(const std::string& text) {
    std::string digits;
    // The cast gives a number from 0 to 255 even where char is signed, and the padding keeps the
    // leading zero: byte 0x0A becomes 0A.
    for (const char byte : Cipher::Md5(text)) digits += fmt::format("{:02X}", static_cast<uint8_t>(byte));
    return digits;
}

}  // namespace vmag
