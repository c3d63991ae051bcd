#pragma once

#include "engine/platform/Input.h"
#include "engine/text/TextEditor.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"

namespace vmag {

// A field to type in. It takes the keys while it has the focus (Control::Focus, HasFocus).
class TextInput final : public Control, public LabelHost {
public:
    Ref<Label> label;        // shows the text, clipped to its rectangle
    Ref<Label> placeholder;  // shown while there is no text
    Ref<TextInput> next;     // where Tab and Enter lead
    int limit = 0;           // characters; 0 for none
    TextFilter filter = TextFilter::Any;
    bool multiline = false;
    bool masked = false;
    Color selectionColor{0.35f, 0.65f, 1, 0.45f};

    // Typed or set. When a handler moves the focus on, what a paste had left over goes to that field.
    SceneEventOf<std::string> onChanged;
    SceneEventOf<std::string> onSubmit;   // Enter
    SceneEventOf<std::string> onEndEdit;  // the focus has left, by Enter or otherwise
    SceneEventOf<bool> onFocusChanged;
    // Any key but a character, before the field acts on it.
    SceneEventOf<EditKey> onSpecialKey;
    // The number of quick taps in a row, and the screen position.
    SceneEventOf<int, Vec2> onTap;

    std::string Text() const { return m_editor.Text(); }
    // Raises onChanged when the text differs.
    void SetText(const std::string& text);
    void MoveCaretToEnd() { m_editor.MoveTo(m_editor.Length(), false); }

    bool TakesFocus() const override { return true; }
    void OnClick(const PointerEvent& event) override;
    void DrawLabel(Painter& painter, const Rect& area, Color tint) override;

    static void Describe(Type<TextInput>& type);

private:
    void OnWake() override;
    void OnLateFrame() override;
    void OnKeyFocusChanged(bool focused) override;

    static void DeliverKeys();
    static void DeliverText(std::string text);
    static const FrameSystem s_keys;

    TextRules Rules() const { return {limit, filter, multiline}; }
    template <class Change>
    void Edit(Change change);
    void Press(const KeyStroke& stroke);
    void Submit();
    void ShowText();
    Rect ScrolledBox(const Rect& area) const;
    Rect CaretIn(const Rect& box) const;
    void ScrollToCaret();
    void DrawSelection(Painter& painter, const Rect& box, float alpha) const;

    TextEditor m_editor;
    bool m_awake = false;
    Vec2 m_scroll{0};
    double m_blinkStart = 0;
    double m_lastTapTime = 0;
    int m_taps = 0;
};

}  // namespace vmag
