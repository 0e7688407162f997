#pragma once

// A label: text from the top, broken at word boundaries, cut off at the
// bottom edge, never resized. Only the lines that can show are laid out, so a
// caption of any length costs what fits in the label.

#include <QLabel>
#include <QTextLayout>

namespace window {

class CaptionLabel final : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    // Sets the caption; the same text again repaints nothing.
    void setCaption(const QString& text);

    // Characters handed to the text layout at the last paint.
    qsizetype laidOutLength() const { return laidOut_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();

    QTextLayout layout_;
    bool dirty_ = true;
    qsizetype laidOut_ = 0;
};

} // namespace window
