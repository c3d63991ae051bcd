/*
 * Bakes small SVG drawings into atlas pages and checks the result on both ends: in the pixels that
 * a sprite renderer draws from the baked folder, and in the packed bitmaps themselves. The baker's
 * tests write art into a temporary folder, bake it and read the output back, while the packer's
 * test hands its artworks over directly.
 */
#include "bake/Baker.h"

#include "bake/Packer.h"
#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PictureTest.h"
#include "support/TemporaryFolder.h"

namespace vmag::bake {
namespace {

struct BakerTest : PictureTest {
    void Write(const std::string& name, const std::string& attributes, const std::string& body) {
        Files::WriteAtomically(folders.art / (name + ".svg"),
                               fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='80' height='80' {}>{}</svg>",
                                           attributes, body));
    }

    TemporaryFolder folder;
    // Built from `folder`, which must therefore be declared first.
    BakeFolders folders{folder.Path() / "art", folder.Path() / "out", folder.Path() / "cache"};
};

TEST_F(BakerTest, ATrimmedSpriteIsDrawnWhereItWasAuthoredAndFollowsEdits) {
    Write("a/tile", "", "<rect width='80' height='80' fill='#00f'/>");
    // The second round overwrites the drawing and bakes into the same folders, so leftovers of the
    // first would show as red. Half of 255 over green gives about 128, 127, 0, and black gives 0,
    // 127, 0.
    for (const auto& [fill, red] : {std::pair{"#f00", 128}, std::pair{"#000", 0}}) {
        Write("a/mark", "data-ppu='40' data-pivot='0 0'",
              fmt::format("<rect x='40' y='20' width='20' height='20' fill='{}' opacity='0.5'/>", fill));
        Bake(folders);

        Atlas atlas(folders.output);
        const auto mark = atlas.MakeSprite("a/mark");
        EXPECT_FALSE(mark->opaque);
        EXPECT_TRUE(atlas.MakeSprite("a/tile")->opaque);
        // The mark is 20 of 80 pixels wide, a share of 0.25, which leaves some room for a margin.
        EXPECT_LT(mark->trimMax.x - mark->trimMin.x, 0.35f);

        camera->backgroundColor = {0, 1, 0, 1};
        BuildWith<SpriteRenderer>().sprite = mark.get();
        // At 40 pixels per unit with the pivot at the lower left, the mark spans 1.0 to 1.5 both
        // ways: 40 / 40 from the left and (80 - 20) / 40 up to its top edge. The three points lie
        // just inside that corner, left of it and above it.
        EXPECT_THAT(Seen(1.04f, 1.46f), IsRgb(red, 127, 0));
        EXPECT_THAT(Seen(0.96f, 1.46f), IsRgb(0, 255, 0));
        EXPECT_THAT(Seen(1.04f, 1.54f), IsRgb(0, 255, 0));
        // Still one page after the second bake, so the first one's page does not pile up.
        EXPECT_THAT(Files::List(folders.output, ".rgba"), testing::SizeIs(1));
    }
}

TEST_F(BakerTest, NamesTheFileAtFault) {
    for (const auto& [attributes, body] : {std::pair{"data-slice='1 2'", ""}, std::pair{"", "<unclosed"}}) {
        Write("a/bad", attributes, body);
        EXPECT_THAT([&] { Bake(folders); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("a/bad.svg")));
    }
}

TEST(PackerTest, SpritesAndTheirPaddingNeverOverlapAcrossSeveralPages) {
    std::vector<Artwork> artworks;
    for (uint8_t i = 0; i < 60; ++i) {
        // The red channel repeats the name, so a pixel tells whose it is. Sizes vary with the
        // index: number 10 is 150 + 70 = 220 by 200 + 230 = 430.
        artworks.push_back(
            MakeArtwork(std::to_string(i), "", Bitmap(150 + i * 37 % 300, 200 + i * 53 % 300, {i, 0, 0, 255})));
    }
    const std::vector<PackedPage> pages = Pack(artworks);
    EXPECT_EQ(pages.size(), 2u);

    size_t sprites = 0;
    for (const auto& [page, bitmap] : pages) {
        sprites += page.sprites.size();
        for (const AtlasIndex::Entry& entry : page.sprites) {
            // These are the columns two pixels outside the sprite: for pageX 10 and width 100 they
            // are 8 and 111. The corners there must still have the sprite's own colour, which
            // fails if a neighbour reaches into the padding.
            for (int x : {entry.pageX - 2, entry.pageX + entry.width + 1}) {
                for (int y : {entry.pageY - 2, entry.pageY + entry.height + 1}) {
                    EXPECT_EQ(bitmap.At(x, y).r, std::stoi(entry.name));
                }
            }
        }
    }
    EXPECT_EQ(sprites, artworks.size());
}

}  // namespace
}  // namespace vmag::bake
