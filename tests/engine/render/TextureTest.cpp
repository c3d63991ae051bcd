/*
 * Checks that an encoded picture is decoded, and that bytes which are broken, of another kind or
 * too large give a null texture and exactly one error each.
 */
#include "engine/render/Texture.h"

#include "engine/core/Files.h"
#include "support/SceneTest.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

using namespace std::string_literals;
using TextureTest = SceneTest;

TEST_F(TextureTest, DecodesAPictureAndRefusesBrokenOrHugeOnesWithOneError) {
    const TemporaryFolder folder;
    ASSERT_TRUE(Bitmap(3, 2, {64, 0, 0, 128}).SavePng(folder.Path() / "a.png"));
    const std::string png = *Files::Read(folder.Path() / "a.png");
    EXPECT_EQ(Texture::FromEncoded(png)->Width(), 3);

    // Bytes 16 to 23 of a PNG hold its width and height. The check must come before decoding, as
    // no pixels match the size written there. The s suffix keeps the zero bytes in the text, and
    // the last entry is split because a hex escape would swallow the letters after it.
    const std::pair<std::string, const char*> refused[] = {
        {"", "neither"},
        {"<svg/>", "neither"},
        {png.substr(0, 40), "could not be decoded"},
        {std::string(png).replace(16, 8, "\0\1\0\0\0\1\0\0"s), "too large (65536x65536)"},
        {"\xFF\xD8\xFF\xE0\0\4ab\xFF\xC0\0\x11\x08\x10\0\x10\0\3"s, "too large (4096x4096)"},
        {"\xFF\xD8\xFF\xE0\xFF\xFF"
         "abcdefgh"s,
         "neither"},
    };
    for (const auto& [bytes, reason] : refused) {
        EXPECT_EQ(Texture::FromEncoded(bytes), nullptr);
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(reason)));
    }
}

}  // namespace
}  // namespace vmag
