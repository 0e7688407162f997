#pragma once

// A ring around the control that has the keyboard focus, for players who see
// little: white, 2 pixels wide, one pixel of the window's black away from the
// control, so that it stands out against the black on both sides whatever
// the control's colour and the desktop's theme. The control's own focus
// marking stays as it is.
//
// A focus frame, so that assistive technology takes it for no control.

#include <QFocusFrame>

namespace window {

class FocusRing final : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusRing(QWidget& form);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace window
