#include "help_box.h"

#include "outside_text.h"

namespace window {

HelpBox::HelpBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool HelpBox::canInsertFromMimeData(const QMimeData* source) const {
    return !outsideText(source).isEmpty();
}

void HelpBox::insertFromMimeData(const QMimeData* source) {
    const QString text = outsideText(source);
    // A drop calls this inside an edit block, while the layout still waits
    // for the edit to end: leave scrolling to the caret to the caller.
    if (!text.isEmpty()) {
        insertPlainText(text);
    }
}

} // namespace window
