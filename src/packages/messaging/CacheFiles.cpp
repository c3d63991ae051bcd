/*
 * Keeps downloaded posts as files named after their index entries, and deletes cached files that
 * have gone unaccessed too long. SetPostCache stamps a post with its entry's address and writes
 * it; GetPostCache reads it back and accepts it only if that stamp equals the entry's present
 * address, so a new version is a miss. Reading a post renews the file's access time, which
 * CleanupCache compares with its threshold.
 */
#include "packages/messaging/CacheFiles.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "packages/messaging/WireFormats.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;

constexpr float kSweepDelay = 3;
constexpr std::time_t kSecondsPerDay = 24 * 60 * 60;

// The name comes from the network, so it must not lead out of the folder.
bool IsPlainName(const std::string& name) {
    // The length is spelled out because the third character is a NUL, at which a view made from
    // the bare literal would end. A name holding a NUL would be cut short once its path is passed
    // on as a C string.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == name.npos;
}

std::optional<RichInboxPost> ReadCachedPost(const std::string& path, const std::string& filename) {
    try {
        const std::optional<std::string> text = Files::Read(path);
        if (!text) throw std::runtime_error("it cannot be opened");
        std::optional<RichInboxPost> post = WireFormats::ReadPost(*text);
        // Comes after the parse, so a file whose text makes ReadPost throw keeps its old access
        // time and can still age out.
        CacheFiles::MarkUsed(path);
        if (!post) Log::Error("[ZRK+] GetPostCache() cache file is empty: {}", filename);
        return post;
    } catch (const std::exception& error) {
        Log::Error("[ZRK+] GetPostCache() failed to read cache file: {} - {}", filename, error.what());
        return std::nullopt;
    }
}

void RemoveUnusedSince(const std::string& folder, std::time_t threshold) {
    Log::Info("[ZRK+] CleanupCache() started on {} threshold={}", folder, fmt::localtime(threshold));
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat file {};
        // lstat does not follow links, so a link is not a regular file here and stays, as do
        // subfolders. A file last accessed exactly at the threshold stays too.
        if (lstat(entry.path().c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_atime >= threshold) continue;
        Log::Info("[ZRK+] CleanupCache() removing unused cache (last access {}): {}", fmt::localtime(file.st_atime),
                  entry.path().filename().string());
        fs::remove(entry.path());
    }
}

}  // namespace

std::string CacheFiles::PostDirectory() {
    return Application::DataFolder() + "/LiveopsMessaging/Posts/";
}

std::string CacheFiles::ImageDirectory() {
    return Application::DataFolder() + "/LiveopsMessaging/Images/";
}

std::error_code CacheFiles::MakeFolder(const std::string& directory) {
    if (const std::error_code error = Files::MakeFolders(Application::DataFolder() + "/LiveopsMessaging")) return error;
    return Files::MakeFolders(directory);
}

std::optional<RichInboxPost> CacheFiles::GetPostCache(const RichInboxIndexEntry& postIndex) {
    if (!IsPlainName(postIndex.filename)) return std::nullopt;
    const std::string path = PostDirectory() + postIndex.filename;
    if (!Exists(path)) {
        Log::Info("[ZRK+] GetPostCache(): Cache file doesn't exist: {}", path);
        return std::nullopt;
    }
    std::optional<RichInboxPost> post = ReadCachedPost(path, postIndex.filename);
    if (!post) return std::nullopt;
    if (post->sourceUrl != postIndex.fullUri) {
        Log::Info("[ZRK+] GetPostCache(): Cache URL has changed so we missed the cache: {} != {}", post->sourceUrl,
                  postIndex.fullUri);
        return std::nullopt;
    }
    Log::Info("[ZRK+] GetPostCache() cache retrieved: {} file={}", post->LogName(), postIndex.filename);
    return post;
}

void CacheFiles::SetPostCache(const RichInboxIndexEntry& postIndex, RichInboxPost& post) {
    const std::string& filename = postIndex.filename;
    if (!IsPlainName(filename)) return Log::Warning("[ZRK+] SetPostCache() not a plain file name: {}", filename);

    if (const std::error_code error = MakeFolder(PostDirectory()))
        return Log::Error("[ZRK+] SetPostCache() failed to create cache directory: {}", error.message());

    // Must come before WritePost, since GetPostCache compares the address saved in the file. The
    // caller's post is changed as well.
    post.sourceUrl = postIndex.fullUri;
    // Written off the frame, which would wait for the disk.
    Files::WriteInBackground(PostDirectory() + filename, WireFormats::WritePost(post))
        .Map([filename](const Task<bool>& written) {
            if (written.Succeeded() && written.Result()) {
                Log::Info("[ZRK+] SetPostCache() cache saved: {}", filename);
            } else {
                Log::Error("[ZRK+] SetPostCache() failed to write cache file: {} - it cannot be replaced", filename);
            }
        });
}

bool CacheFiles::Exists(const std::string& path) {
    // With an error code the check does not throw on a file system error: a path that cannot be
    // examined counts as missing.
    std::error_code ignored;
    return fs::exists(path, ignored);
}

void CacheFiles::MarkUsed(const std::string& path) {
    // The first slot is the access time, the second the modification time, which is left alone.
    // The result is not looked at, so on failure the file merely keeps its old age.
    const timespec accessedAndModified[] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    utimensat(AT_FDCWD, path.c_str(), accessedAndModified, 0);
}

// The folder is taken by value because the routine still needs it after the wait. If it vanishes
// meanwhile, the sweep throws and ends with a log line.
Routine CacheFiles::CleanupCache(std::string cacheDir, int unusedCacheExpiryDays) {
    if (!Exists(cacheDir)) co_return;
    co_await RealSeconds(kSweepDelay);
    try {
        // With 7 days the threshold lies 604800 seconds before now.
        RemoveUnusedSince(cacheDir, std::time(nullptr) - unusedCacheExpiryDays * kSecondsPerDay);
    } catch (const std::exception& error) {
        Log::Error("[ZRK+] CleanupCache() failed to cleanup cache: {}", error.what());
    }
}

}  // namespace vmag
