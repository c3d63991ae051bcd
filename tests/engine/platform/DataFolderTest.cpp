/*
 * Checks the data folder's two duties: letting one holder claim it while later starts pass on
 * their links, and keeping room on disk so that progress can be saved when the disk is full.
 * ClaimOrHandOver must come first, since it decides between the two roles; the holder then
 * collects links with TakeLinks. The full-disk test runs once per file system and saves through
 * Files::Replace, whose temporary file holds the room between saves.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "support/SmallDisk.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

TEST(DataFolderTest, LaterStartsHandTheirLinksToTheHolderUntilItLeaves) {
    const TemporaryFolder home;
    // Neither new nor data exists yet, so the claim has to make both.
    const std::string path = home.Path() / "new/data";
    {
        DataFolder first(path);
        ASSERT_EQ(first.ClaimOrHandOver(""), DataFolder::Claim::Held);
        // The trailing slash still names the same folder, and the space in the link must arrive
        // unchanged.
        EXPECT_EQ(DataFolder(path + "/").ClaimOrHandOver("vormagant://a?b=c d"), DataFolder::Claim::HandedOver);
        EXPECT_EQ(DataFolder(path).ClaimOrHandOver(""), DataFolder::Claim::HandedOver);
        // A start without a link hands over an empty one, so the holder learns of it as well.
        EXPECT_EQ(first.TakeLinks(), (std::vector<std::string>{"vormagant://a?b=c d", ""}));
        EXPECT_TRUE(first.TakeLinks().empty());
    }
    // The holder's scope has ended, and with it the claim.
    EXPECT_EQ(DataFolder(path).ClaimOrHandOver(""), DataFolder::Claim::Held);
}

TEST(DataFolderTest, AFolderInPlaceOfThePipeIsSetAsideSoThatLinksStillArrive) {
    const TemporaryFolder home;
    const std::string pipe = home.Path() / "links.pipe";
    std::filesystem::create_directory(pipe);
    std::ofstream(pipe + "/kept") << "kept";

    DataFolder first(home.Path());
    ASSERT_EQ(first.ClaimOrHandOver(""), DataFolder::Claim::Held);
    EXPECT_EQ(DataFolder(home.Path()).ClaimOrHandOver("vormagant://a"), DataFolder::Claim::HandedOver);
    EXPECT_EQ(first.TakeLinks(), std::vector<std::string>{"vormagant://a"});
    // The folder in the way is renamed with its contents, not deleted.
    EXPECT_EQ(Files::Read(pipe + ".damaged/kept"), "kept");
}

TEST(DataFolderTest, AFolderThatCannotBeMadeDoesNotStopTheGame) {
    // Nothing can be made beneath a device file, not even by root.
    DataFolder folder("/dev/null/data");
    EXPECT_EQ(folder.ClaimOrHandOver(""), DataFolder::Claim::Held);
    EXPECT_TRUE(folder.TakeLinks().empty());
}

std::uintmax_t BytesIn(const std::string& path) {
    struct stat entry {};
    // Counts allocated blocks, in units of 512 bytes, and not the file's length, which a file with
    // holes would overstate. A path that cannot be examined counts as 0.
    return lstat(path.c_str(), &entry) == 0 ? std::uintmax_t(entry.st_blocks) * 512 : 0;
}

class OnAFullDisk : public testing::TestWithParam<DiskKind> {};

INSTANTIATE_TEST_SUITE_P(DataFolderTest, OnAFullDisk, testing::Values(kTmpfs, kExt4, kBtrfs, kXfs),
                         [](const auto& kind) { return std::string(kind.param.fileSystem); });

// What a file that must land holds, without the spaces that it may end in on a full disk.
std::string Saved(const std::string& path) {
    std::string text = Files::Read(path).value_or("");
    // For text of spaces alone, find_last_not_of gives npos, which plus 1 wraps to 0, so
    // everything is erased. A missing file gives the same empty text.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Whatever else writes to the disk takes what is free, as the back end's log does: between the saves, and during them.
TEST_P(OnAFullDisk, ProgressLandsAgainAndAgainWithThePreviousSaveKept) {
    const std::string disk = OnASmallDisk(GetParam());
    // Without a small disk to mount there is nothing to check, and the test ends here.
    if (disk.empty()) return;
    const std::string data = disk + "/data";
    const std::string progress = data + "/progress";
    const auto save = [&](const std::string& text) {
        Files::Replace(progress, text, {.previous = progress + ".previous", .mustLand = true});
    };
    std::filesystem::create_directory(data);
    // Claiming the folder must remove this file, so that its space is free again.
    std::ofstream(data + "/reserved-space") << "as earlier versions held room";
    DataFolder folder(data);
    ASSERT_EQ(folder.ClaimOrHandOver(""), DataFolder::Claim::Held);
    EXPECT_FALSE(std::filesystem::exists(data + "/reserved-space"));
    save("first");
    // By the second save there is a previous file, and the temporary file must already hold room,
    // before the disk fills.
    save("before");
    // Blocks of its own, since a file with holes would hold nothing.
    EXPECT_GE(BytesIn(Files::TemporaryOf(progress)), Files::kHeldRoom);
    FillTheDisk(disk + "/fill");

    // A write that is not marked as having to land gets none of the held room, and its failure
    // does not count as a save landed on a full disk.
    EXPECT_FALSE(Files::WriteAtomically(data + "/cache", std::string(5000, 'c')));
    EXPECT_FALSE(Files::TakeLandedOnFullDisk());
    std::atomic<bool> saving = true;
    // Competes for free blocks while the saves run: whatever a save releases, even briefly, may be
    // gone before the save could use it again. A failed write just yields and tries once more.
    std::thread writer([&] {
        const std::string block(4096, 'w');
        const int file = open((disk + "/writer").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        while (saving) {
            if (write(file, block.data(), block.size()) < 0) std::this_thread::yield();
        }
        close(file);
    });
    std::string last = "before";
    int landed = 0;
    for (; landed < 60; ++landed) {
        // Larger and smaller by turns, within twice the first.
        const std::string text = fmt::format("{}:{}", landed, std::string(2000 + landed % 7 * 300, 'a' + landed % 26));
        try {
            save(text);
        } catch (const std::system_error& error) {
            ADD_FAILURE() << "save " << landed << ": " << error.what();
            break;
        }
        ASSERT_EQ(Saved(progress), text);
        ASSERT_EQ(Saved(progress + ".previous"), last);
        last = text;
        // Takes what this save may have freed, so that the next one cannot live on it.
        FillTheDisk(disk + "/more" + std::to_string(landed));
    }
    saving = false;
    writer.join();
    EXPECT_EQ(landed, 60);
    EXPECT_TRUE(Files::TakeLandedOnFullDisk());
    // Reading the notice clears it, so 60 such saves are told as one.
    EXPECT_FALSE(Files::TakeLandedOnFullDisk()) << "told more than once";

    // More than the room held fails as it did without it, and leaves the last save whole.
    EXPECT_THROW(save(std::string(4 * Files::kHeldRoom, 'x')), std::system_error);
    EXPECT_EQ(Saved(progress), last);
    // The failed save leaves no part of its text in the temporary file, and the room there still
    // serves the next save.
    EXPECT_EQ(Saved(Files::TemporaryOf(progress)), "");
    save("after");
    EXPECT_EQ(Saved(progress + ".previous"), last);

    // With room again, the disk is no longer told as full.
    std::filesystem::remove(disk + "/fill");
    std::filesystem::remove(disk + "/writer");
    for (int more = 0; more < landed; ++more) std::filesystem::remove(disk + "/more" + std::to_string(more));
    save("room again");
    // The second save shows that the previous file is kept and the room taken again under normal
    // conditions.
    save("and again");
    EXPECT_FALSE(Files::TakeLandedOnFullDisk());
    EXPECT_EQ(Saved(progress), "and again");
    EXPECT_EQ(Saved(progress + ".previous"), "room again");
    EXPECT_GE(BytesIn(Files::TemporaryOf(progress)), Files::kHeldRoom);
    // Nothing was taken for damaged and set aside along the way.
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vmag
