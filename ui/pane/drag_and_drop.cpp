#include "ui/pane/drag_and_drop.h"

#include <QMimeData>

#include "ui/pane/edit_recorder.h"
#include "ui/pane/editor_pane.h"
#include "ui/pane/pane_mime.h"

namespace quotary {

DragAndDrop::DragAndDrop(QsciScintilla& component, EditRecorder& recorder)
    : PaneBehaviour(component), recorder_(recorder) {}

void DragAndDrop::Drag(QDropEvent& event, const std::function<void()>& component_handler) {
    if (!IsInsertableMimeData(*event.mimeData())) {
        event.ignore();  // dropped files are not taken
        return;
    }
    component_handler();
    if (event.isAccepted() && FromOtherPane(event)) {
        event.setDropAction(Qt::CopyAction);
    }
}

void DragAndDrop::Drop(QDropEvent& event,
                       const std::function<void(QDropEvent*)>& component_handler) {
    if (!IsInsertableMimeData(*event.mimeData())) {
        event.ignore();
        return;
    }
    recorder_.Seal();
    EditRecorder::UserEdit edit(recorder_, EditKind::Other);
    if (!FromOtherPane(event)) {
        // Inside one pane the component moves the text.
        component_handler(&event);
        return;
    }
    // Between the panes a drop copies: the component takes the action the
    // drag proposes, and the source pane deletes the text it moved away.
    QDropEvent copy(event.position(), Qt::CopyAction, event.mimeData(), event.buttons(),
                    event.modifiers());
    component_handler(&copy);
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(copy.isAccepted());
}

bool DragAndDrop::FromOtherPane(const QDropEvent& event) const {
    // The component starts its drags from the pane itself.
    const auto* source = qobject_cast<const EditorPane*>(event.source());
    return source != nullptr && source != &component_;
}

}  // namespace quotary
