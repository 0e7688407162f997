#include "car_picture.h"

#include "control_table.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace window {

CarPicture::CarPicture(const QImage& image, int leftPixels, QWidget* parent)
    : QWidget(parent), pixmap_(QPixmap::fromImage(image)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(leftPixels, 0, image.width(), image.height());
}

void CarPicture::setTopTwips(float twips) {
    topTwips_ = twips;
    // A position that is no number leaves the car where it stands; one that
    // is infinite takes it as far off as the screen can place it.
    if (std::isnan(twips)) {
        return;
    }
    // The pixel at or above the position; far-off positions stay representable.
    const double pixels = std::floor(static_cast<double>(twips) / kTwipsPerPixel);
    const double clamped = std::clamp(pixels, -1.0e6, 1.0e6);
    move(x(), static_cast<int>(clamped));
}

void CarPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Scaled screens get whole blocks of pixels, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One blit per rectangle of the region: where the neighbouring cars
    // overlap this one its region is several rectangles, and a drawing
    // clipped to such a region goes row by row, handed out to worker threads.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.drawPixmap(rect(), pixmap_);
    }
}

} // namespace window
