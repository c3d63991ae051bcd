#pragma once

#include <string>
#include <vector>

#include "engine/platform/FileDescriptor.h"

namespace vmag {

// The folder of a player's files. One process holds it at a time; a later one can only pass a deep link to the holder.
class DataFolder {
public:
    enum class Claim { Held, HandedOver, Unanswered };

    // $XDG_DATA_HOME/name, or its default under the home folder.
    static std::string DefaultPath(const std::string& name);

    // Creates the folder when it is missing.
    explicit DataFolder(const std::string& path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    const std::string& Path() const { return m_path; }

    // Takes the folder, or gives the link, which may be empty, to the process that has it. A folder that cannot be
    // made or locked counts as held: the game then plays without saving.
    Claim ClaimOrHandOver(const std::string& link);
    // What later starts have handed over since the last call; "" for a start without a link.
    std::vector<std::string> TakeLinks();

private:
    bool TryLock();
    void Listen();
    bool TrySend(const std::string& link) const;
    std::string PipePath() const { return m_path + "/links.pipe"; }
    void LetGoOfOldRoom() const;

    std::string m_path;
    FileDescriptor m_lock;
    FileDescriptor m_pipe;
    std::string m_received;
};

}  // namespace vmag
