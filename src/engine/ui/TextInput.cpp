/*
 * Connects a text editor, which holds the text, caret and selection, with the keys, taps, a label
 * and events. Each stroke goes to the field that has the focus, and whatever changes the text runs
 * through Edit, which refreshes the label and raises onChanged. Late in the frame the scroll
 * offset is adjusted to keep the caret in view. Drawing and tapping both use the label's box
 * shifted by that offset, so they agree on where each letter is.
 */
#include "engine/ui/TextInput.h"

#include "engine/render/Painter.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"

namespace vmag {
namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 0.07f;  // ems
// One full blink: the caret is lit for the first half and dark for the second.
constexpr double kBlinkSeconds = 1;
constexpr double kDoubleTapSeconds = 0.35;
// After the frame's presses, which may move the focus.
constexpr int kKeyOrder = 100;

Ref<TextInput> FocusedField() {
    return Control::Focused().As<TextInput>();
}

Rect Moved(const Rect& rect, Vec2 offset) {
    return {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
}

}  // namespace

REGISTER_TYPE(TextInput);

const FrameSystem TextInput::s_keys(Phase::Input, DeliverKeys, kKeyOrder);

void TextInput::Describe(Type<TextInput>& type) {
    type.Base<Control>();
    type.Field("label", &TextInput::label).Required();
    type.Field("placeholder", &TextInput::placeholder);
    type.Field("next", &TextInput::next);
    type.Field("limit", &TextInput::limit);
    type.Field("filter", &TextInput::filter);
    type.Field("multiline", &TextInput::multiline);
    type.Field("masked", &TextInput::masked);
    type.Field("selectionColor", &TextInput::selectionColor);
    type.Property("text", &TextInput::Text, &TextInput::SetText).Stored();
    type.Property("focused", &TextInput::HasFocus);
    type.Field("onChanged", &TextInput::onChanged);
    type.Field("onSubmit", &TextInput::onSubmit);
    type.Field("onEndEdit", &TextInput::onEndEdit);
    type.Field("onFocusChanged", &TextInput::onFocusChanged);
    type.Field("onSpecialKey", &TextInput::onSpecialKey);
    type.Field("onTap", &TextInput::onTap);
    type.Operation("Focus", &TextInput::Focus);
}

// Wraps every change of the text. It compares the text before and after, so a change that the
// rules reject, or an erase with nothing to erase, raises no event.
template <class Change>
void TextInput::Edit(Change change) {
    const std::string before = Text();
    change();
    // Text set before waking is kept without an event or a touch on the label; OnWake shows it.
    if (!m_awake) return;
    m_blinkStart = Clock::PreciseRealTime();
    ShowText();
    if (const std::string after = Text(); after != before) onChanged.Raise(after);
}

void TextInput::SetText(const std::string& text) {
    Edit([&] { m_editor.SetText(text, Rules()); });
}

void TextInput::OnWake() {
    Control::OnWake();
    // As the label's host, the field draws it in DrawLabel, together with the selection and the
    // caret.
    label->host = this;
    label->styled = false;
    label->wrap = multiline;
    m_awake = true;
    ShowText();
}

void TextInput::OnLateFrame() {
    // Repeated each frame because `masked` is a plain field, and switching it must show without a
    // call.
    ShowText();
    // A field that gets locked while someone types in it gives up the focus.
    if (!IsInteractable()) Unfocus();
    if (HasFocus()) ScrollToCaret();
}

// Runs when the focus comes and when it goes. The scroll starts again from 0: a focused field then
// scrolls to its caret in OnLateFrame, while one that was left shows its text unscrolled. State is
// reset before the events, so that handlers find it settled.
void TextInput::OnKeyFocusChanged(bool focused) {
    Input::SetTextEntry(focused);
    MoveCaretToEnd();
    m_scroll = Vec2(0);
    m_blinkStart = Clock::PreciseRealTime();
    onFocusChanged.Raise(focused);
    if (!focused) onEndEdit.Raise(Text());
}

void TextInput::OnClick(const PointerEvent& event) {
    if (!HasFocus()) return;
    const double now = Clock::PreciseRealTime();
    // Taps at 10.0, 10.3 and 10.6 seconds count 1, 2 and 3; one at 11.0 comes 0.4 seconds later
    // and counts as 1 again.
    m_taps = now - std::exchange(m_lastTapTime, now) < kDoubleTapSeconds ? m_taps + 1 : 1;
    m_blinkStart = now;
    if (m_taps > 1) {
        m_editor.SelectAll();
    } else {
        // The box must be the scrolled one that DrawLabel uses, or a tap in a long text would put
        // the caret beside the wrong letter.
        const Rect box = ScrolledBox(label->Area().LocalRect());
        const Vec2 point = label->Area().ScreenToLocal(event.position) - label->OriginIn(box);
        m_editor.MoveTo(CaretNearest(label->LayoutIn(box), point), false);
    }
    onTap.Raise(m_taps, event.position);
}

// Each stroke goes to the field that has the focus by then, so fast typing follows a focus that moves.
void TextInput::DeliverKeys() {
    for (const KeyStroke& stroke : Input::KeyStrokes()) {
        const Ref<TextInput> field = FocusedField();
        if (!field) return;
        Guarded(field.Pointer(), [&] {
            if (stroke.key != EditKey::Text) field->onSpecialKey.Raise(stroke.key);
            // The handler of onSpecialKey may have destroyed the field or moved the focus, so both
            // are checked again before the key acts.
            if (field && field->HasFocus()) field->Press(stroke);
        });
    }
}

void TextInput::DeliverText(std::string text) {
    // Insert hands back what did not fit, and the loop offers it to the field that has the focus
    // by then. In a row of boxes with limit 1 whose onChanged focuses the next, pasting "123"
    // fills three boxes. If the focus has not moved, the rest is dropped, which also ends the
    // loop.
    for (Ref<TextInput> previous, field; !text.empty() && (field = FocusedField()) && field != previous;) {
        previous = field;
        // A box for one character is overwritten, since it could otherwise never be corrected by typing.
        if (field->limit == 1) field->m_editor.SelectAll();
        // Typing what it already holds counts as a change too, so that a row of boxes moves on to the next.
        const bool retyped = field->limit == 1 && !field->Text().empty() && text.starts_with(field->Text());
        field->Edit([&] { text = field->m_editor.Insert(text, field->Rules()); });
        // Edit saw no difference here, as when "7" is typed over "7", so the event is raised by
        // hand.
        if (retyped) field->onChanged.Raise(field->Text());
    }
}

void TextInput::Press(const KeyStroke& stroke) {
    // Restarts the blink in its lit half, so the caret stays visible while keys move it.
    m_blinkStart = Clock::PreciseRealTime();
    switch (stroke.key) {
        case EditKey::Text: return DeliverText(stroke.text);
        case EditKey::Paste: return DeliverText(Input::Clipboard());
        case EditKey::Backspace: return Edit([&] { m_editor.Erase(-1); });
        case EditKey::Delete: return Edit([&] { m_editor.Erase(+1); });
        // Moves of the caret need no Edit, since the text stays as it is. Shift extends the
        // selection.
        case EditKey::Left: return m_editor.Step(-1, stroke.shift);
        case EditKey::Right: return m_editor.Step(+1, stroke.shift);
        case EditKey::Home: return m_editor.MoveTo(0, stroke.shift);
        case EditKey::End: return m_editor.MoveTo(m_editor.Length(), stroke.shift);
        case EditKey::SelectAll: return m_editor.SelectAll();
        // A line break takes the same way as typed text, so the field's rules apply to it too.
        case EditKey::Enter: return multiline ? DeliverText("\n") : Submit();
        case EditKey::Tab:
            if (next) next->Focus();
            return;
        case EditKey::Copy:
        case EditKey::Cut:
            // Masked text never reaches the clipboard, and without a selection the clipboard keeps
            // what it holds.
            if (masked || !m_editor.HasSelection()) return;
            Input::SetClipboard(m_editor.SelectedText());
            // There is a selection at this point, and erasing takes that out rather than one
            // character.
            if (stroke.key == EditKey::Cut) Edit([&] { m_editor.Erase(-1); });
            return;
    }
}

void TextInput::Submit() {
    // The focus moves before onSubmit is raised, so a handler can still send it elsewhere.
    Unfocus();
    if (next) next->Focus();
    onSubmit.Raise(Text());
}

void TextInput::ShowText() {
    // One mask sign per character keeps positions in the label equal to those in the editor, on
    // which caret, taps and selection rely.
    label->text = masked ? EncodeUtf8(std::u32string(m_editor.Length(), kMask)) : Text();
    if (placeholder) placeholder->SetEnabled(m_editor.Length() == 0);
}

Rect TextInput::ScrolledBox(const Rect& area) const {
    return Moved(area, m_scroll);
}

Rect TextInput::CaretIn(const Rect& box) const {
    Rect caret = Moved(CaretRect(label->LayoutIn(box), m_editor.Caret()), label->OriginIn(box));
    // Grows with the letters: at a font size of 40 the caret is 2.8 units wide.
    caret.width = kCaretWidth * label->fontSize;
    return caret;
}

// Scrolls no further than the text reaches, and no more than it takes to show the caret.
void TextInput::ScrollToCaret() {
    const Rect area = label->Area().LocalRect();
    const Rect caret = CaretIn(area);
    const Rect bounds = label->BoundsIn(area);
    const int axis = multiline ? 1 : 0;
    // Measured on the unscrolled box, so these are limits for m_scroll itself. In an area from 0
    // to 200, text and caret that reach 260 give a farthestBack of -60, and text that starts at 0
    // gives a farthestOn of 0. The caret counts too, as it may stand past the last letter.
    const float farthestBack = std::min(area.Max()[axis] - std::max(bounds.Max()[axis], caret.Max()[axis]), 0.0f);
    const float farthestOn = std::max(area.Min()[axis] - bounds.Min()[axis], 0.0f);
    // The outer clamp comes last, so showing the caret wins. With a scroll of -60, a caret at 100
    // leaves it alone, while one moved to 0 brings it back to 0.
    m_scroll[axis] = Clamp(Clamp(m_scroll[axis], farthestBack, farthestOn), area.Min()[axis] - caret.Min()[axis],
                           area.Max()[axis] - caret.Max()[axis]);
}

void TextInput::DrawLabel(Painter& painter, const Rect& area, Color tint) {
    const Rect box = ScrolledBox(area);
    // A single line is clipped at its ends only, so a tight rectangle cuts no letter.
    const float overhang = multiline ? 0 : label->fontSize;
    painter.PushClip({area.x, area.y - overhang, area.width, area.height + 2 * overhang});
    // The selection lies under the letters and the caret over them. The clip pushed above must be
    // popped again at the end.
    if (HasFocus()) DrawSelection(painter, box, tint.a);
    label->PaintIn(painter, box, tint);
    const bool lit = std::fmod(Clock::PreciseRealTime() - m_blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
    if (HasFocus() && lit && !m_editor.HasSelection()) painter.DrawRect({}, CaretIn(box), tint);
    painter.PopClip();
}

void TextInput::DrawSelection(Painter& painter, const Rect& box, float alpha) const {
    const TextLayout& layout = label->LayoutIn(box);
    const Vec2 origin = label->OriginIn(box);
    for (const TextLine& line : layout.lines) {
        for (uint32_t i = line.firstGlyph; i < line.endGlyph; ++i) {
            const PlacedGlyph& glyph = layout.glyphs[i];
            // Compared by the character that a glyph stands for, not by the glyph's own index. The
            // end is exclusive: a selection from 2 to 5 marks characters 2, 3 and 4.
            const size_t character = glyph.shape.character;
            if (character < m_editor.SelectionBegin() || character >= m_editor.SelectionEnd()) continue;
            // Each mark is as wide as the glyph's advance and as high as its line. Its alpha
            // follows the label's tint, so it fades along with the text.
            painter.DrawRect({}, Moved({glyph.pen.x, line.bottom, glyph.advance, line.top - line.bottom}, origin),
                             selectionColor.WithAlpha(selectionColor.a * alpha));
        }
    }
}

}  // namespace vmag
