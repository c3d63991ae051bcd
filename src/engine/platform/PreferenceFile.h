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

    // The newest whole state. A damaged file is renamed out of the way, never overwritten. A file that cannot be read,
    // as for want of permission, is left as it is, and then nothing is saved over it: the values are those of the
    // save before it, when that one reads.
    PreferenceMap Load();
    // What the last load found.
    const PreferencesFound& Found() const { return m_found; }
    // Writes on a thread of its own; of several states that wait, only the newest is written. A state that cannot be
    // written, as on a full disk, is tried again every few seconds until it is, or until the file is closed.
    void Save(PreferenceMap values);
    // Whether saving has begun to fail since the last call: once for each spell of a full or read-only disk.
    bool TakeNewFailure();
    // Whether the last write failed, so that the newest state is not on disk yet.
    bool IsFailing() const { return m_failing; }
    // Why the last write that failed did.
    SavingFailure Failure() const;

private:
    static constexpr std::chrono::milliseconds kFirstRetry{250};
    static constexpr std::chrono::milliseconds kLastRetry{2000};

    void WriteUntilClosed();
    // Whether the state is on disk.
    bool Write(const PreferenceMap& values);
    // Whether this begins a spell of failing.
    bool Fail(SavingFailure failure);

    const std::string m_folder;
    const std::string m_current;
    const std::string m_previous;
    std::atomic<bool> m_failing = false;  // so that a full or read-only disk is reported once
    std::atomic<bool> m_newFailure = false;
    PreferencesFound m_found;
    std::string m_unreadable;  // set by the load, which precedes every write: why nothing may be written

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<PreferenceMap> m_pending;
    SavingFailure m_failure;
    bool m_closing = false;
    std::thread m_writer;
};

}  // namespace vmag
