#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Preferences.h"

namespace vmag {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The preferences on disk: "preferences.json", and the good file before it as "preferences.previous.json".
class PreferenceFile {
public:
    explicit PreferenceFile(std::string folder);
    // Finishes the pending write.
    ~PreferenceFile();

    // The newest whole state. A damaged file is renamed out of the way, never overwritten.
    PreferenceMap Load();
    // Writes on a thread of its own; of several states that wait, only the newest is written. A state that cannot be
    // written, as on a full disk, is tried again every few seconds until it is, or until the file is closed.
    void Save(PreferenceMap values);
    // Whether saving has begun to fail since the last call: once for each spell of a full or read-only disk.
    bool TakeNewFailure();
    // Whether the last write failed, so that the newest state is not on disk yet.
    bool IsFailing() const { return m_failing; }

private:
    static constexpr std::chrono::milliseconds kFirstRetry{250};
    static constexpr std::chrono::milliseconds kLastRetry{2000};

    void WriteUntilClosed();
    // Whether the state is on disk.
    bool Write(const PreferenceMap& values);

    const std::string m_folder;
    const std::string m_current;
    const std::string m_previous;
    std::atomic<bool> m_failing = false;  // so that a full or read-only disk is reported once
    std::atomic<bool> m_newFailure = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<PreferenceMap> m_pending;
    bool m_closing = false;
    std::thread m_writer;
};

}  // namespace vmag
