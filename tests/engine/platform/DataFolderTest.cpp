#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "support/SmallDisk.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

TEST(DataFolderTest, LaterStartsHandTheirLinksToTheHolderUntilItLeaves) {
    const TemporaryFolder home;
    const std::string path = home.Path() / "new/data";
    {
        DataFolder first(path);
        ASSERT_EQ(first.ClaimOrHandOver(""), DataFolder::Claim::Held);
        EXPECT_EQ(DataFolder(path + "/").ClaimOrHandOver("vormagant://a?b=c d"), DataFolder::Claim::HandedOver);
        EXPECT_EQ(DataFolder(path).ClaimOrHandOver(""), DataFolder::Claim::HandedOver);
        EXPECT_EQ(first.TakeLinks(), (std::vector<std::string>{"vormagant://a?b=c d", ""}));
        EXPECT_TRUE(first.TakeLinks().empty());
    }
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
    EXPECT_EQ(Files::Read(pipe + ".damaged/kept"), "kept");
}

TEST(DataFolderTest, AFolderThatCannotBeMadeDoesNotStopTheGame) {
    DataFolder folder("/dev/null/data");
    EXPECT_EQ(folder.ClaimOrHandOver(""), DataFolder::Claim::Held);
    EXPECT_TRUE(folder.TakeLinks().empty());
}

TEST(DataFolderTest, TheRoomItHoldsLetsProgressLandOnAFullDiskAndComesBackWithRoom) {
    const std::string disk = OnASmallDisk();
    if (disk.empty()) return;
    const std::string data = disk + "/data";
    const std::string room = data + "/reserved-space";
    const std::string fill = disk + "/fill";
    const auto held = [&] {
        struct stat entry {};
        return lstat(room.c_str(), &entry) == 0 ? std::uintmax_t(entry.st_blocks) * 512 : 0;
    };
    const auto save = [&](const std::string& text) {
        Files::Replace(data + "/progress", text, {.previous = data + "/progress.previous", .mustLand = true});
    };
    {
        DataFolder folder(data);
        ASSERT_EQ(folder.ClaimOrHandOver(""), DataFolder::Claim::Held);
        // Blocks of its own, since a file with holes would hold nothing.
        EXPECT_GE(held(), Files::kHeldRoom);
        save("before");
        FillTheDisk(fill);

        EXPECT_FALSE(Files::WriteAtomically(data + "/cache", std::string(5000, 'c')));
        EXPECT_GE(held(), Files::kHeldRoom) << "what can be fetched again took the room";
        EXPECT_FALSE(Files::TakeRoomGivenUp());

        EXPECT_NO_THROW(save("won"));
        EXPECT_EQ(Files::Read(data + "/progress"), "won");
        EXPECT_EQ(held(), Files::kHeldRoom - 4096) << "more was given up than the save needed";
        EXPECT_TRUE(Files::TakeRoomGivenUp());
        // Each save takes what it needs, though what else writes to the disk takes whatever is free in between.
        int saved = 0;
        for (; saved < 100; ++saved) {
            FillTheDisk(disk + "/more" + std::to_string(saved));
            try {
                save(std::string(3000 + saved, 'w'));
            } catch (const std::system_error&) {
                break;
            }
        }
        EXPECT_GE(saved, 25) << "saves after the first found no room";
        EXPECT_LT(saved, 100);
        EXPECT_EQ(held(), 0u);
        EXPECT_FALSE(Files::TakeRoomGivenUp());
        for (int more = 0; more <= saved; ++more) std::filesystem::remove(disk + "/more" + std::to_string(more));

        // With less room than twice the held room, none is taken from what the next save may need.
        std::filesystem::resize_file(fill, std::filesystem::file_size(fill) - Files::kHeldRoom / 2);
        save("still full");
        EXPECT_EQ(held(), 0u);
        std::filesystem::remove(fill);
        save("room again");
        EXPECT_GE(held(), Files::kHeldRoom);
        EXPECT_FALSE(Files::TakeRoomGivenUp());
    }
    // A held room cut short is made whole at the next start, and none is taken for damage.
    std::filesystem::resize_file(room, 1000);
    DataFolder folder(data);
    ASSERT_EQ(folder.ClaimOrHandOver(""), DataFolder::Claim::Held);
    EXPECT_GE(held(), Files::kHeldRoom);
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vmag
