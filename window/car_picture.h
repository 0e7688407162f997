#pragma once

// A car picture: shows its bitmap at its own size and keeps its `Top` in
// twips, exactly as the race last wrote it; the screen place follows.

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace window {

class CarPicture final : public QWidget {
    Q_OBJECT
public:
    CarPicture(const QImage& image, int leftPixels, QWidget* parent = nullptr);

    float topTwips() const { return topTwips_; }
    void setTopTwips(float twips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
    float topTwips_ = 0.0f;
};

} // namespace window
