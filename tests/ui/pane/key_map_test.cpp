// The key map's table of bindings.
#include "ui/pane/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace quotary {
namespace {

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

TEST(KeyMap, HoldsEightyTwoDistinctBindingsCoveringEveryCommand) {
    // Sets swallow duplicates, so a set smaller than the table reveals a key with the same
    // modifiers bound twice.
    std::set<std::pair<int, int>> keys;
    std::set<EditorCommand> commands;
    for (const KeyBinding& binding : KeyBindings()) {
        keys.insert({binding.key, binding.modifiers.toInt()});
        commands.insert(binding.command);
    }
    EXPECT_EQ(KeyBindings().size(), 82u);
    EXPECT_EQ(keys.size(), 82u) << "a key is bound twice";
    // Relies on the command values running from 0 without gaps and on ecContextHelp being the
    // last; a command without a key makes the set too small.
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(EditorCommand::ecContextHelp) + 1);
}

TEST(KeyMap, FindsCommandsByKeyAndExactModifiers) {
    EXPECT_EQ(FindKeyCommand(Qt::Key_Z, kCtrl), EditorCommand::ecUndo);
    EXPECT_EQ(FindKeyCommand(Qt::Key_Z, kCtrlShift), EditorCommand::ecRedo);
    // Qt marks keys of the number pad with KeypadModifier, so under exact matching this Enter
    // needs a binding that includes it.
    EXPECT_EQ(FindKeyCommand(Qt::Key_Enter, Qt::KeypadModifier), EditorCommand::ecLineBreak);
    // Qt reports Shift+Tab as the key Backtab with Shift still set.
    EXPECT_EQ(FindKeyCommand(Qt::Key_Backtab, kShift), EditorCommand::ecShiftTab);
    EXPECT_EQ(FindKeyCommand(Qt::Key_Up, kCtrlShift), std::nullopt);
    EXPECT_EQ(FindKeyCommand(Qt::Key_F1, Qt::NoModifier), std::nullopt);
    // An extra modifier makes the lookup fail instead of falling back to a binding with fewer
    // modifiers.
    EXPECT_EQ(FindKeyCommand(Qt::Key_Y, kCtrl | Qt::AltModifier), std::nullopt);
}

}  // namespace
}  // namespace quotary
