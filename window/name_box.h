#pragma once

// A one-line text box that reports a mouse click inside it: a left-button
// press and release, both within the box. Typing and focus changes report
// nothing. Pastes and drops bring the plain text that the data carries (see
// outside_text.h) and nothing else.

#include <QLineEdit>

namespace window {

class NameBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit NameBox(QWidget* parent = nullptr);

    // Where the caret is drawn, in the box's coordinates.
    QRect caretRect() const { return cursorRect(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace window
