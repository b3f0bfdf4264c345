#pragma once
// The pane's key map: which key runs which editor command. Both panes carry
// the same 82 bindings and no others. What each command does is in
// editor_commands.cpp.

#include <Qt>
#include <array>
#include <optional>

namespace quotary {

// clang-format off
enum class EditorCommand {
    // Caret movement; the Sel forms extend the selection.
    ecUp, ecSelUp, ecScrollUp,
    ecDown, ecSelDown, ecScrollDown,
    ecLeft, ecSelLeft, ecWordLeft, ecSelWordLeft,
    ecRight, ecSelRight, ecWordRight, ecSelWordRight,
    ecPageDown, ecSelPageDown, ecPageBottom, ecSelPageBottom,
    ecPageUp, ecSelPageUp, ecPageTop, ecSelPageTop,
    ecLineStart, ecSelLineStart, ecEditorTop, ecSelEditorTop,
    ecLineEnd, ecSelLineEnd, ecEditorBottom, ecSelEditorBottom,
    // Editing and the rest.
    ecToggleMode,
    ecCopy, ecCut, ecPaste,
    ecDeleteChar, ecDeleteLastChar, ecDeleteLastWord, ecDeleteWord,
    ecDeleteLine, ecDeleteEOL,
    ecUndo, ecRedo,
    ecLineBreak, ecInsertLine,
    ecTab, ecShiftTab,
    ecSelectAll,
    ecBlockIndent, ecBlockUnindent,
    ecGotoMarker0, ecGotoMarker1, ecGotoMarker2, ecGotoMarker3, ecGotoMarker4,
    ecGotoMarker5, ecGotoMarker6, ecGotoMarker7, ecGotoMarker8, ecGotoMarker9,
    ecSetMarker0, ecSetMarker1, ecSetMarker2, ecSetMarker3, ecSetMarker4,
    ecSetMarker5, ecSetMarker6, ecSetMarker7, ecSetMarker8, ecSetMarker9,
    ecNormalSelect, ecColumnSelect, ecLineSelect,
    ecMatchBracket,
    ecContextHelp,  // the last: tests count the commands by it
};
// clang-format on

struct KeyBinding {
    EditorCommand command;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline constexpr std::size_t kKeyBindingCount = 82;
const std::array<KeyBinding, kKeyBindingCount>& KeyBindings();

// The command bound to a key with exactly these modifiers (Shift, Ctrl and
// Alt count; the keypad flag does not).
std::optional<EditorCommand> FindKeyCommand(int key, Qt::KeyboardModifiers modifiers);

}  // namespace quotary
