#pragma once

#include "engine/scene/Component.h"
#include "packages/messaging/RichInboxPost.h"

namespace vmag {

class Label;
class Texture;

// One post in the inbox's list. It also lays the post out for reading.
class InboxMessageCard : public Component {
public:
    Ref<Object> thumbnail;  // with a RawImage and an AspectFitter
    Ref<Label> labels;
    Ref<Label> subject;
    Ref<Object> unreadIcon;
    Ref<Object> subjectBlockTemplate;
    Ref<Object> richTextBlockTemplate;
    Ref<Object> imageBlockTemplate;
    Ref<Object> buttonBlockTemplate;

    void SetPost(std::shared_ptr<RichInboxPost> post, const std::string& locale);
    // Replaces what is in `contentParent` with the post, which then counts as read.
    void Display(Object& contentParent);
    // The address of the post's last button; empty without one.
    const std::string& GetUrlButton() const { return m_urlButton; }

    static void Describe(Type<InboxMessageCard>& type);

private:
    void OnStart() override;
    void OnImageDownloaded(const std::shared_ptr<Texture>& texture);

    std::shared_ptr<RichInboxPost> m_post;
    PostTranslation* m_translation = nullptr;  // of m_post
    std::string m_urlButton;
};

}  // namespace vmag
