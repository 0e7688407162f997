#pragma once

// A label: text from the top, broken at word boundaries, cut off at the
// bottom edge, never resized. Only the lines that can show are laid out, so a
// caption of any length costs what fits in the label.
//
// Whatever of QLabel's settings the lines depend on (text, font, alignment,
// word wrap, margin, indent, frame, layout direction, size) is read afresh at
// every paint, so each of them takes effect however it was set. A label that
// is not a plain caption (rich text, a picture) is painted by QLabel itself.

#include <QLabel>
#include <QTextLayout>
#include <optional>

namespace window {

class CaptionLabel final : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    // Sets the caption; the same text again repaints nothing and reports no
    // change.
    void setCaption(const QString& text);

    // Characters handed to the text layout at the last paint.
    qsizetype laidOutLength() const { return laidOut_; }

signals:
    // The caption now reads otherwise.
    void captionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the lines of the caption are made from.
    struct Setting {
        QString text;
        QFont font;
        QRect area;
        Qt::Alignment alignment; // visual: left and right already mirrored
        bool wordWrap;
        Qt::LayoutDirection direction;
        bool operator==(const Setting&) const = default;
    };

    bool isPlainCaption() const;
    Setting currentSetting() const;
    void layOut(const Setting& setting);

    QTextLayout layout_;
    std::optional<Setting> laidOutFor_;
    qreal linesHeight_ = 0;
    qsizetype laidOut_ = 0;
};

} // namespace window
