#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Routine.h"
#include "packages/messaging/RichInboxIndex.h"
#include "packages/messaging/RichInboxPost.h"

// The posts and pictures kept in the data folder. A file's age is the time since it was last accessed.
namespace vmag::CacheFiles {

// Both end in a slash.
std::string PostDirectory();
std::string ImageDirectory();
// Creates one of the two. What stands in its place, or in that of the folder that holds both, and is no folder, such
// as a file or a link that leads nowhere, is set aside first.
std::error_code MakeFolder(const std::string& directory);

// None unless the cached post came from the entry's address, which names its version.
std::optional<RichInboxPost> GetPostCache(const RichInboxIndexEntry& postIndex);
// Stamps the post with the entry's address. An entry whose file name is not a plain name is not cached.
void SetPostCache(const RichInboxIndexEntry& postIndex, RichInboxPost& post);

bool Exists(const std::string& path);
// Renews a file's last-access time, which file systems may not do by themselves.
void MarkUsed(const std::string& path);
// After a short wait, deletes the files directly in the folder that have been unused for that long.
Routine CleanupCache(std::string cacheDir, int unusedCacheExpiryDays);

}  // namespace vmag::CacheFiles
