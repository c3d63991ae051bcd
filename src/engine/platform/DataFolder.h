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
    // made or locked counts as held: the game then plays without saving. The holder holds room for its saves in
    // "reserved-space", for when the disk is full.
    Claim ClaimOrHandOver(const std::string& link);
    // What later starts have handed over since the last call; "" for a start without a link.
    std::vector<std::string> TakeLinks();

private:
    bool TryLock();
    void Listen();
    bool TrySend(const std::string& link) const;
    std::string PipePath() const { return m_path + "/links.pipe"; }
    std::string RoomPath() const { return m_path + "/reserved-space"; }

    std::string m_path;
    FileDescriptor m_lock;
    FileDescriptor m_pipe;
    std::string m_received;
    bool m_holdsRoom = false;
};

}  // namespace vmag
