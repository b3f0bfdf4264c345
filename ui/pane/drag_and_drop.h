#pragma once
// Dragging text with the mouse: inside one pane the text moves, between the
// two panes it is copied, and dropped files are not taken. A drop is one
// user edit.

#include <QDropEvent>
#include <functional>

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class EditRecorder;

class DragAndDrop : public PaneBehaviour {
    Q_OBJECT

public:
    DragAndDrop(QsciScintilla& component, EditRecorder& recorder);

    // A drag entering or moving over the pane; `component_handler` is the
    // component's own handling of the event.
    void Drag(QDropEvent& event, const std::function<void()>& component_handler);
    // A drop on the pane; the component handles the event it is given.
    void Drop(QDropEvent& event, const std::function<void(QDropEvent*)>& component_handler);

private:
    bool FromOtherPane(const QDropEvent& event) const;

    EditRecorder& recorder_;
};

}  // namespace quotary
