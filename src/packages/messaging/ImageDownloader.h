#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace vmag {

class Sprite;
class Texture;

// Fetches each picture of the inbox once, and keeps it as a file named by a hash of its address.
// A requester runs one of the routines on its own object; the download goes on when that routine stops.
class ImageDownloader {
public:
    static ImageDownloader& Instance();

    // Each calls `onCompleted` only when the address gave a file: within the same frame when it is cached.
    Routine DownloadFile(std::string url, std::function<void(const std::string& path)> onCompleted);
    Routine DownloadTexture(std::string url, std::function<void(std::shared_ptr<Texture>)> onCompleted);
    Routine DownloadSprite(std::string url, std::function<void(std::shared_ptr<Sprite>)> onCompleted);

    // Null when the file cannot be read, and a placeholder when it does not decode.
    static std::shared_ptr<Texture> LoadAsTexture(const std::string& path);
    static std::shared_ptr<Sprite> ConvertToSprite(std::shared_ptr<Texture> texture);
    // 32 hexadecimal digits in upper case.
    static std::string ConvertMD5(const std::string& text);

private:
    // Says whether the file is there in the end.
    Task<bool> Obtain(const std::string& address, const std::string& path);

    std::map<std::string, Task<bool>> m_downloadingImages;
};

}  // namespace vmag
