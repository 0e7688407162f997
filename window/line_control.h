#pragma once

// A straight line of one pixel, solid or dashed, drawn between its end points
// (both included).

#include <QColor>
#include <QWidget>

namespace window {

class LineControl final : public QWidget {
    Q_OBJECT
public:
    LineControl(QColor colour, bool dashed, QWidget* parent = nullptr);

    // End points in pixels of the parent.
    void setEnds(QPoint a, QPoint b);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    bool dashed_;
};

} // namespace window
