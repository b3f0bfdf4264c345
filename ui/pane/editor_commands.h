#pragma once
// What each command of the key map does: one function for every command, in
// a table beside the key map's bindings (key_map.cpp).

#include <functional>

#include "ui/pane/key_map.h"

namespace quotary {

class Bookmarks;
class CaretColumnLimit;
class EditRecorder;
class EditorPane;
class Indentation;
class SelectionModes;

// What the commands work on: the pane through its own operations, and the
// behaviours attached to it.
struct CommandTarget {
    EditorPane& pane;
    EditRecorder& recorder;
    SelectionModes& selection;
    CaretColumnLimit& column_limit;
    Bookmarks& bookmarks;
    Indentation& indentation;
    // Tab and Shift+Tab: the focus moves on to the next or previous control.
    std::function<void(bool next)> move_focus;
};

void RunEditorCommand(EditorCommand command, const CommandTarget& target);

}  // namespace quotary
