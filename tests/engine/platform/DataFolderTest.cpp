#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Files.h"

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

}  // namespace
}  // namespace vmag
