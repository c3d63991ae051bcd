/*
 * Checks writes made in the background: those to one path must land in the order asked, and each
 * task must tell whether its own write succeeded.
 */
#include "engine/platform/DataFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

// Waits up to about 5 seconds; false means that some task is still unfinished, and its result must
// not be read yet.
bool AllDone(const std::vector<Task<bool>>& tasks) {
    for (int tries = 0; tries < 5000; ++tries) {
        if (std::all_of(tasks.begin(), tasks.end(), [](const Task<bool>& task) { return task.IsDone(); })) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(DataFilesTest, WritesOffTheFrameLandInTheOrderAskedAndTellWhatFailed) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() / "cache/picture";
    std::ofstream(folder.Path() / "in the way") << "a file";
    std::vector<Task<bool>> writes;
    for (const char* bytes : {"first", "second", "third"}) writes.push_back(Files::WriteInBackground(file, bytes));
    // A file stands where this path needs a folder, so the write must fail without harming the
    // others.
    writes.push_back(Files::WriteInBackground(folder.Path() / "in the way/picture", "nowhere"));
    ASSERT_TRUE(AllDone(writes));
    EXPECT_TRUE(writes[0].Result() && writes[1].Result() && writes[2].Result());
    EXPECT_FALSE(writes[3].Result());
    EXPECT_EQ(Files::Read(file), "third");
}

}  // namespace
}  // namespace vmag
