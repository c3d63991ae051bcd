/*
 * Shows a downloaded picture on whichever supported component the target has. The block itself
 * keeps only the address; Render passes the downloader a callback, which sets the picture and then
 * fits the height of a UiRect to it.
 */
#include "packages/messaging/blocks/ImageBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "packages/messaging/ImageDownloader.h"
#include "packages/messaging/blocks/HtmlNode.h"

namespace vmag {
namespace {

// Keeps a sprite made at run time alive for the renderer beside it.
struct DownloadedSprite final : Component {
    std::shared_ptr<Sprite> sprite;
};

void ShowTexture(Object& target, const std::shared_ptr<Texture>& texture) {
    if (const auto raw = target.Get<RawImage>()) {
        raw->texture = texture;
    } else if (const auto image = target.Get<Image>()) {
        image->ShowOwnSprite(ImageDownloader::ConvertToSprite(texture));
    } else if (const auto renderer = target.Get<SpriteRenderer>()) {
        auto& keeper = target.Add<DownloadedSprite>();
        keeper.sprite = ImageDownloader::ConvertToSprite(texture);
        // The renderer gets a plain pointer, so the keeper on the same object must hold the sprite
        // for as long as it is drawn.
        renderer->sprite = keeper.sprite.get();
    } else {
        throw std::invalid_argument(target.LogName() + " has no RawImage, Image or SpriteRenderer to show a picture");
    }
}

void SetAspectRatio(UiRect& rect, float ratio) {
    // A cached picture arrives before the layout has given the new object its width.
    LayOutNow(rect);
    // The width is kept and the height follows: a 600 by 400 texture has the ratio 1.5, so a width
    // of 300 gives a height of 200.
    const float height = rect.Width() / ratio;
    Log::Info("[ZRK+] ImageBlock.SetAspectRatio({}): Reference width={} New height={}", ratio, rect.Width(), height);
    if (const auto item = rect.Get<LayoutItem>()) {
        item->preferredHeight = height;
    } else {
        rect.SetHeight(height);
        LayOutNow(rect);
    }
}

void OnImageDownloaded(Object& target, const std::shared_ptr<Texture>& texture) {
    ShowTexture(target, texture);
    if (const auto rect = target.Get<UiRect>()) {
        // Both sides are cast before dividing, or a 300 by 400 picture would get the ratio 0
        // instead of 0.75.
        SetAspectRatio(*rect, static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    }
}

}  // namespace

ImageBlock::ImageBlock(const HtmlNode& node) {
    if (const std::string* source = node.Attribute("src")) {
        m_url = *source;
    } else {
        Log::Warning("[ZRK+] Image URL not set.");
    }
}

Routine ImageBlock::Render(Ref<Object> target) const {
    return ImageDownloader::Instance().DownloadTexture(m_url, [target](const std::shared_ptr<Texture>& texture) {
        // The callback holds the target and not the block, which may be gone by now. The target
        // may have been destroyed during the download too, hence the test.
        if (target) OnImageDownloaded(*target, texture);
    });
}

}  // namespace vmag
