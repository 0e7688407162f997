#pragma once

// A captioned frame with an etched border and the caption set into its top
// edge. Drawn here because some styles shade frames so faintly that they
// vanish on the window's black.

#include <QGroupBox>

namespace window {

class FrameBox final : public QGroupBox {
    Q_OBJECT
public:
    explicit FrameBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace window
