/*
 * Turns a key and its modifiers into an editor command by searching a fixed table.
 * EditorPane::keyPressEvent asks here first and runs the command it gets; without one, it types
 * the event's text or lets the event pass on. Incoming keys are first brought to the form the
 * table uses, so that variants of one key need no rows of their own. The table is constant and
 * nothing is remembered between key presses, so there are no chords of two strokes.
 */
#include "ui/pane/key_map.h"

namespace quotary {

namespace {

using enum EditorCommand;

// The modifier sets the rows are written with. A row matches its whole set, so a command that
// should work with and without Shift needs two rows, as ecDeleteLastChar has for Backspace.
constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// Digit rows with this set expect Qt::Key_0 to Qt::Key_9, not the shifted symbol; the pane's
// KeyOfEvent restores the digit before the lookup.
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// Used with Backspace for ecRedo, the counterpart of Alt+Backspace for ecUndo.
constexpr Qt::KeyboardModifiers kShiftAlt = Qt::ShiftModifier | Qt::AltModifier;

// clang-format off
constexpr std::array<KeyBinding, kKeyBindingCount> kBindings = {{
    {ecUp,              Qt::Key_Up,        kPlain},
    {ecSelUp,           Qt::Key_Up,        kShift},
    {ecScrollUp,        Qt::Key_Up,        kCtrl},
    {ecDown,            Qt::Key_Down,      kPlain},
    {ecSelDown,         Qt::Key_Down,      kShift},
    {ecScrollDown,      Qt::Key_Down,      kCtrl},
    {ecLeft,            Qt::Key_Left,      kPlain},
    {ecSelLeft,         Qt::Key_Left,      kShift},
    {ecWordLeft,        Qt::Key_Left,      kCtrl},
    {ecSelWordLeft,     Qt::Key_Left,      kCtrlShift},
    {ecRight,           Qt::Key_Right,     kPlain},
    {ecSelRight,        Qt::Key_Right,     kShift},
    {ecWordRight,       Qt::Key_Right,     kCtrl},
    {ecSelWordRight,    Qt::Key_Right,     kCtrlShift},
    {ecPageDown,        Qt::Key_PageDown,  kPlain},
    {ecSelPageDown,     Qt::Key_PageDown,  kShift},
    {ecPageBottom,      Qt::Key_PageDown,  kCtrl},
    {ecSelPageBottom,   Qt::Key_PageDown,  kCtrlShift},
    {ecPageUp,          Qt::Key_PageUp,    kPlain},
    {ecSelPageUp,       Qt::Key_PageUp,    kShift},
    {ecPageTop,         Qt::Key_PageUp,    kCtrl},
    {ecSelPageTop,      Qt::Key_PageUp,    kCtrlShift},
    {ecLineStart,       Qt::Key_Home,      kPlain},
    {ecSelLineStart,    Qt::Key_Home,      kShift},
    {ecEditorTop,       Qt::Key_Home,      kCtrl},
    {ecSelEditorTop,    Qt::Key_Home,      kCtrlShift},
    {ecLineEnd,         Qt::Key_End,       kPlain},
    {ecSelLineEnd,      Qt::Key_End,       kShift},
    {ecEditorBottom,    Qt::Key_End,       kCtrl},
    {ecSelEditorBottom, Qt::Key_End,       kCtrlShift},

    {ecToggleMode,      Qt::Key_Insert,    kPlain},
    {ecCopy,            Qt::Key_C,         kCtrl},
    {ecCopy,            Qt::Key_Insert,    kCtrl},
    {ecCut,             Qt::Key_X,         kCtrl},
    {ecCut,             Qt::Key_Delete,    kShift},
    {ecPaste,           Qt::Key_V,         kCtrl},
    {ecPaste,           Qt::Key_Insert,    kShift},
    {ecDeleteChar,      Qt::Key_Delete,    kPlain},
    {ecDeleteLastChar,  Qt::Key_Backspace, kPlain},
    {ecDeleteLastChar,  Qt::Key_Backspace, kShift},
    {ecDeleteLastWord,  Qt::Key_Backspace, kCtrl},
    {ecDeleteWord,      Qt::Key_T,         kCtrl},
    {ecDeleteLine,      Qt::Key_Y,         kCtrl},
    {ecDeleteEOL,       Qt::Key_Y,         kCtrlShift},
    {ecUndo,            Qt::Key_Z,         kCtrl},
    {ecUndo,            Qt::Key_Backspace, kAlt},
    {ecRedo,            Qt::Key_Z,         kCtrlShift},
    {ecRedo,            Qt::Key_Backspace, kShiftAlt},
    {ecLineBreak,       Qt::Key_Return,    kPlain},
    {ecLineBreak,       Qt::Key_Return,    kShift},
    {ecLineBreak,       Qt::Key_M,         kCtrl},
    {ecInsertLine,      Qt::Key_N,         kCtrl},
    {ecTab,             Qt::Key_Tab,       kPlain},
    {ecShiftTab,        Qt::Key_Tab,       kShift},
    {ecSelectAll,       Qt::Key_A,         kCtrl},
    {ecBlockIndent,     Qt::Key_I,         kCtrlShift},
    {ecBlockUnindent,   Qt::Key_U,         kCtrlShift},
    {ecGotoMarker0,     Qt::Key_0,         kCtrl},
    {ecGotoMarker1,     Qt::Key_1,         kCtrl},
    {ecGotoMarker2,     Qt::Key_2,         kCtrl},
    {ecGotoMarker3,     Qt::Key_3,         kCtrl},
    {ecGotoMarker4,     Qt::Key_4,         kCtrl},
    {ecGotoMarker5,     Qt::Key_5,         kCtrl},
    {ecGotoMarker6,     Qt::Key_6,         kCtrl},
    {ecGotoMarker7,     Qt::Key_7,         kCtrl},
    {ecGotoMarker8,     Qt::Key_8,         kCtrl},
    {ecGotoMarker9,     Qt::Key_9,         kCtrl},
    {ecSetMarker0,      Qt::Key_0,         kCtrlShift},
    {ecSetMarker1,      Qt::Key_1,         kCtrlShift},
    {ecSetMarker2,      Qt::Key_2,         kCtrlShift},
    {ecSetMarker3,      Qt::Key_3,         kCtrlShift},
    {ecSetMarker4,      Qt::Key_4,         kCtrlShift},
    {ecSetMarker5,      Qt::Key_5,         kCtrlShift},
    {ecSetMarker6,      Qt::Key_6,         kCtrlShift},
    {ecSetMarker7,      Qt::Key_7,         kCtrlShift},
    {ecSetMarker8,      Qt::Key_8,         kCtrlShift},
    {ecSetMarker9,      Qt::Key_9,         kCtrlShift},
    {ecNormalSelect,    Qt::Key_N,         kCtrlShift},
    {ecColumnSelect,    Qt::Key_C,         kCtrlShift},
    {ecLineSelect,      Qt::Key_L,         kCtrlShift},
    {ecMatchBracket,    Qt::Key_B,         kCtrlShift},
    {ecContextHelp,     Qt::Key_F1,        kCtrl},
}};
// clang-format on

constexpr Qt::KeyboardModifiers kMatchedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

// Rows come in table order, and a command with several keys appears several times; ecLineBreak has
// three rows. When adding a row, raise kKeyBindingCount with it: too many rows do not compile, but
// a count that is too high fills the end with zeroed rows, which read as ecUp on key 0 without
// modifiers.
const std::array<KeyBinding, kKeyBindingCount>& KeyBindings() {
    return kBindings;
}

// Example: Shift+Enter on the keypad arrives as Key_Enter with the Shift and keypad flags. The
// mask drops the keypad flag, Key_Enter becomes Key_Return, and the Shift+Return row gives
// ecLineBreak. Ctrl+Enter ends with no command, since Return has no Ctrl row.
std::optional<EditorCommand> FindKeyCommand(int key, Qt::KeyboardModifiers modifiers) {
    // Flags outside the mask would make the equality test below fail; the arrow keys of the
    // keypad, for one, carry the keypad flag.
    modifiers &= kMatchedModifiers;
    // The keypad's Enter breaks lines like Return; Backtab is how Shift+Tab
    // arrives.
    if (key == Qt::Key_Enter) {
        key = Qt::Key_Return;
    } else if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        // Added even if the event already reports Shift, so both forms end at the same ecShiftTab
        // row. Ctrl+Backtab becomes Ctrl+Shift+Tab, which has no row.
        modifiers |= Qt::ShiftModifier;
    }
    for (const KeyBinding& binding : kBindings) {
        // The sets must be equal, not merely overlap: Alt+Left does not fall back to ecLeft. The
        // first matching row wins, so a second row with the same key and modifiers would have no
        // effect.
        if (binding.key == key && binding.modifiers == modifiers) {
            return binding.command;
        }
    }
    // No binding is an ordinary outcome: letters without Ctrl, Alt or Meta end here and are then
    // typed.
    return std::nullopt;
}

}  // namespace quotary
