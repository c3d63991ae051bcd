#include "packages/services/inbox/InboxMessageCard.h"

#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "packages/messaging/ImageDownloader.h"
#include "packages/messaging/blocks/ButtonBlock.h"
#include "packages/messaging/blocks/RichTextBlock.h"
#include "packages/services/inbox/NetworkEffectsManager.h"

namespace vmag {

REGISTER_TYPE(InboxMessageCard);

void InboxMessageCard::Describe(Type<InboxMessageCard>& type) {
    type.Field("thumbnail", &InboxMessageCard::thumbnail).Required();
    type.Field("labels", &InboxMessageCard::labels).Required();
    type.Field("subject", &InboxMessageCard::subject).Required();
    type.Field("unreadIcon", &InboxMessageCard::unreadIcon).Required();
    type.Field("subjectBlockTemplate", &InboxMessageCard::subjectBlockTemplate).Required();
    type.Field("richTextBlockTemplate", &InboxMessageCard::richTextBlockTemplate).Required();
    type.Field("imageBlockTemplate", &InboxMessageCard::imageBlockTemplate).Required();
    type.Field("buttonBlockTemplate", &InboxMessageCard::buttonBlockTemplate).Required();
}

void InboxMessageCard::SetPost(std::shared_ptr<RichInboxPost> post, const std::string& locale) {
    m_post = std::move(post);
    m_translation = &m_post->GetTranslation(locale);
    labels->text = Join(m_post->categories, ", ");
    SetDirectedText(*subject, m_translation->subject);
    unreadIcon->SetActive(!m_post->isRead);

    m_urlButton.clear();
    for (const auto& block : m_translation->Blocks()) {
        if (const auto* button = dynamic_cast<const ButtonBlock*>(block.get())) m_urlButton = button->GetUrl();
    }
}

void InboxMessageCard::OnStart() {
    if (!m_post || m_post->thumbnailUrl.empty()) return;
    Start(ImageDownloader::Instance().DownloadTexture(m_post->thumbnailUrl,
                                                      [this](const auto& texture) { OnImageDownloaded(texture); }));
}

void InboxMessageCard::OnImageDownloaded(const std::shared_ptr<Texture>& texture) {
    thumbnail->Get<RawImage>()->texture = texture;
    thumbnail->Get<AspectFitter>()->aspectRatio =
        static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
}

void InboxMessageCard::Display(Object& contentParent) {
    Log::Info("[ZRK+] Displaying the post: title={} id={}", m_post->title, m_post->id);
    for (const Ref<Object>& block : contentParent.Children()) Destroy(block);

    SetDirectedText(*Spawn(*subjectBlockTemplate, contentParent).GetInChildren<Label>(), m_translation->subject);
    RenderBlocks(m_translation->Blocks(), {richTextBlockTemplate, imageBlockTemplate, buttonBlockTemplate},
                 contentParent, *this);

    NetworkEffectsManager::Instance->MarkRead(*m_post);
    unreadIcon->SetActive(false);
}

}  // namespace vmag
