// What the players see of the window: colours at places, sizes, fonts, focus.

#include "form1.h"
#include "lane_names.h"
#include "player_view.h"
#include "startup.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QtTest>
#include <cmath>
#include <limits>

using window::Form1;

namespace {

// QColor drops the alpha byte of a QRgb, so 0xFF0000 gives an opaque red that compares equal to a
// pixel read from an RGB32 image.
QColor rgb(QRgb value) {
    return QColor(value);
}

// Takes an area in device pixels, both end rows and columns included, that lies within the image.
// The mask drops the top byte, which is 0xFF in a pixel of an RGB32 image and 0 in constants such
// as 0xFF0000.
int countColour(const QImage& image, const QRect& area, QRgb colour) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            found += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
    }
    return found;
}

// WCAG's relative luminance and contrast ratio: 4.5 is the least for text.
double luminance(QRgb colour) {
    // Undoes the sRGB curve of one channel, giving 0 for 0 and 1 for 255. The three weights below
    // add up to 1, so the luminance stays between 0 for black and 1 for white.
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The order of the arguments does not matter, as the lighter one goes on top. Equal colours give
// 1; black and white give (1 + 0.05) / (0 + 0.05) = 21.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop with a dark theme, as a dark style scheme hands it to the window.
QPalette darkPalette() {
    // A setColor call without a group sets the active, inactive and disabled colours alike, so the
    // theme stays dark when the window loses focus.
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2A, 0x2A, 0x2A);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    return dark;
}

// Looks at the two roles that text boxes draw with, on a lightness scale of 0 to 255. The palette
// above passes: its base of 0x2A has lightness 42 and its white text 255.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128 &&
           palette.color(QPalette::Text).lightness() >= 128;
}

// The family name that a control's QFontInfo should report. The desktop's font goes through
// QFontInfo as well, because the name asked for may be an alias that the system resolves to
// another family.
QString expectedFamily(playerview::Face face) {
    switch (face) {
    case playerview::Face::Sans:
        return QString::fromUtf8(playerview::kSansFace.data(),
                                 static_cast<qsizetype>(playerview::kSansFace.size()));
    case playerview::Face::Serif:
        return QString::fromUtf8(playerview::kSerifFace.data(),
                                 static_cast<qsizetype>(playerview::kSerifFace.size()));
    case playerview::Face::Desktop:
        break;
    }
    return QFontInfo(QApplication::font()).family();
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    // The window as the screen shows it, and the device pixels per window pixel.
    QImage grabbed() { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Window pixels to image pixels: at a scale of 1.5 the point (10, 20) becomes (15, 30).
    static QPoint device(const QImage& image, QPoint at) {
        const qreal scale = image.devicePixelRatio();
        return QPoint(qRound(at.x() * scale), qRound(at.y() * scale));
    }
    // Maps the corner just past the area and then steps back one pixel, so the last scaled column
    // and row are kept. At scale 2, columns 10 to 19 become 20 to 39; mapping 19 itself would stop
    // at 38.
    static QRect device(const QImage& image, const QRect& area) {
        return QRect(device(image, area.topLeft()),
                     device(image, area.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    }
    // Null when no child has that object name. Callers use the result at once, so a name passed
    // here must exist in the window.
    QWidget* control(const char* name) {
        return form->findChild<QWidget*>(QString::fromLatin1(name));
    }

    QPalette desktopPalette;
    QFont desktopFont;

    void open() {
        form = std::make_unique<Form1>();
        app::showAtStartUp(*form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void initTestCase() {
        // Saved before the first test can change them; cleanup restores from these copies.
        desktopPalette = QApplication::palette();
        desktopFont = QApplication::font();
    }
    void init() { open(); }
    void cleanup() {
        // The window goes first, so it is not restyled while the palette and font are put back.
        form.reset();
        QApplication::setPalette(desktopPalette);
        QApplication::setFont(desktopFont);
    }

    void colourAtPoint_data();
    void colourAtPoint();
    void laneNumbersInTheirColours_data();
    void laneNumbersInTheirColours();
    void carHidesItsLaneNumber();
    void overlapsStackAsSeen_data();
    void overlapsStackAsSeen();
    void carsSlideUnderTheFinishLabel();
    void carPicturesShowTheirBitmapsUnsmoothed_data();
    void carPicturesShowTheirBitmapsUnsmoothed();
    void missingPictureIsToldAndDrawnBlack();
    void clientSizeIsFixed();
    void finishLineLiesAThresholdBelowStartLine();
    void fontsResolveToInstalledFaces_data();
    void fontsResolveToInstalledFaces();
    void textContrastsWithItsBackground_data();
    void textContrastsWithItsBackground();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void keysOnTheFocusedControl_data();
    void keysOnTheFocusedControl();
    void nonFinitePositionKeepsTheCarPlaced_data();
    void nonFinitePositionKeepsTheCarPlaced();
    void startsWithFocusInFirstNameBox();
    void tabCyclesThroughTheControls();
    void helpTextBoxWrapsAndScrollsVertically();
    void namesHaveNoLengthLimit();
    void namesShowAsTyped();
    void focusStandsOut_data();
    void focusStandsOut();
};

// One place per row, with the car of lane 1 moved first where the row says so.
void TestForm1::colourAtPoint_data() {
    // lane1Top is in twips, 15 to a pixel, while the points are in window pixels. A top of 0
    // leaves the car where it starts.
    QTest::addColumn<float>("lane1Top");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("lane 1 name box red") << 0.f << QPoint(470, 220) << rgb(0xFF0000);
    QTest::newRow("lane 2 name box orange") << 0.f << QPoint(470, 252) << rgb(0xFF8000);
    QTest::newRow("lane 3 name box yellow") << 0.f << QPoint(470, 284) << rgb(0xFFFF00);
    QTest::newRow("lane 4 name box green") << 0.f << QPoint(470, 316) << rgb(0x00FF00);
    QTest::newRow("finish line over the Finish label") << 0.f << QPoint(20, 568) << rgb(0xFF0000);
    QTest::newRow("Finish label band") << 0.f << QPoint(20, 580) << rgb(0xFFC0C0);
    QTest::newRow("Finish label covers a lane line") << 0.f << QPoint(56, 585) << rgb(0xFFC0C0);
    QTest::newRow("start line") << 0.f << QPoint(100, 64) << rgb(0x0000FF);
    // 300 twips put the car, 64 pixels high, on rows 20 to 83. It then lies under the start line
    // at row 64 and under row 40 of the lane lines in the next two rows.
    QTest::newRow("start line over a car") << 300.f << QPoint(30, 64) << rgb(0x0000FF);
    QTest::newRow("lane line over a car") << 300.f << QPoint(56, 40) << rgb(0xC0C0C0);
    QTest::newRow("left lane line over a car") << 300.f << QPoint(8, 40) << rgb(0xC0C0C0);
    // 7860 twips are 524 pixels, so the car covers rows 524 to 587, which takes in both the finish
    // line at 568 and the place in the band at 580.
    QTest::newRow("car past the finish slides under the label")
        << 7860.f << QPoint(30, 580) << rgb(0xFFC0C0);
    QTest::newRow("finish line over a car past it") << 7860.f << QPoint(30, 568) << rgb(0xFF0000);
    // The two places are four pixels apart on the same line: a missing divider fails this row, a
    // solid one fails the next.
    QTest::newRow("divider dash") << 0.f << QPoint(200, 104) << rgb(0xE0E0E0);
    QTest::newRow("divider gap") << 0.f << QPoint(204, 104) << rgb(0x000000);
    QTest::newRow("divider reaches the right edge") << 0.f << QPoint(494, 104) << rgb(0xE0E0E0);
    QTest::newRow("status line background") << 0.f << QPoint(214, 66) << rgb(0xC0C0FF);
    QTest::newRow("black window beside the frames") << 0.f << QPoint(250, 400) << rgb(0x000000);
    QTest::newRow("black window below the track") << 0.f << QPoint(100, 594) << rgb(0x000000);
    QTest::newRow("black inside the names frame") << 0.f << QPoint(300, 320) << rgb(0x000000);
}

void TestForm1::colourAtPoint() {
    QFETCH(float, lane1Top);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);

    form->setCarTop(1, lane1Top);
    const QImage image = grabbed();
    QCOMPARE(QColor(image.pixel(device(image, at))), expected);
}

// Lanes 3 and 4 are told apart by the lane table, not by the label numbers.
void TestForm1::laneNumbersInTheirColours_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("notColour");

    // notColour is the colour of the lane this one could be mixed up with: 1 with 2, and 3 with 4.
    QTest::newRow("lane 1") << "Label3" << rgb(0xFF0000) << rgb(0xFF8000);
    QTest::newRow("lane 2") << "Label4" << rgb(0xFF8000) << rgb(0xFF0000);
    QTest::newRow("lane 3") << "Label6" << rgb(0xFFFF00) << rgb(0x00FF00);
    QTest::newRow("lane 4") << "Label5" << rgb(0x00FF00) << rgb(0xFFFF00);
}

void TestForm1::laneNumbersInTheirColours() {
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    QFETCH(QColor, notColour);

    const QImage image = grabbed();
    const QRect area = device(image, form->findChild<QWidget*>(label)->geometry());
    QCOMPARE_GT(countColour(image, area, colour.rgb()), 20);
    QCOMPARE(countColour(image, area, notColour.rgb()), 0);
}

void TestForm1::carHidesItsLaneNumber() {
    const QRect digit = control("Label3")->geometry();
    form->setCarTop(1, 3840.f);
    QImage image = grabbed();
    QCOMPARE(countColour(image, device(image, digit), 0xFF0000), 0);
    form->setCarTop(1, 0.f);
    image = grabbed();
    QCOMPARE_GT(countColour(image, device(image, digit), 0xFF0000), 20);
}

// Every place where a control stands over or under a car, for every car: one
// car moved to `top`, then the share of `area` that shows the car's own
// pixels, and the share that looks as it does with no car there.
void TestForm1::overlapsStackAsSeen_data() {
    using namespace playerview;
    // minCar and maxCar bound the share of pixels that match the car's bitmap, minEmpty the share
    // that matches the window before the move. 1, 1, 0 means the car covers the whole area; 0, 0,
    // 1 means the control above hides it completely. The two shares need not add up to 1, since a
    // pixel that looks the same in both pictures counts for both.
    QTest::addColumn<int>("lane");
    QTest::addColumn<float>("top");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("minCar");
    QTest::addColumn<double>("maxCar");
    QTest::addColumn<double>("minEmpty");

    auto rect = [](const Rect& r) { return QRect(r.x, r.y, r.w, r.h); };
    // The cars are wider than their lanes and may reach past the outer lines, where the controls
    // laid over the track end. Areas below are cut to this strip.
    const QRect track(kStartLabel.x, 0, kStartLabel.w, kClientHeight); // outer lane lines
    for (const LaneView& view : kLanes) {
        const int n = view.number;
        const auto index = std::size_t(n - 1);
        const QRect car(view.carAtStart.x, view.carAtStart.y, view.carWidth, view.carHeight);
        // Columns of the car between its own lane lines.
        const QRect inLane =
            car.intersected(QRect(QPoint(kLaneLineColumns[index] + 1, 0),
                                  QPoint(kLaneLineColumns[index + 1] - 1, kClientHeight - 1)));

        // At 3750 twips the car's top is at row 250, low enough for its picture to cover the whole
        // number label.
        QTest::addRow("lane %d: car over its number", n)
            << n << 3750.f << rect(view.numberLabel) << 1.0 << 1.0 << 0.0;
        // "Start" is centred over the track, so its letters stand over lanes 2
        // and 3; over lanes 1 and 4 the transparent label shows the cars alone.
        const bool letters = n == 2 || n == 3;
        // Over the letters the car's share must stay at or below 0.97, which proves that letters
        // are drawn, and reach 0.4, which proves that the label's ground lets the car through.
        // minEmpty is 0 because the car is in this place in both pictures.
        QTest::addRow("lane %d: Start label over the car, transparent", n)
            << n << 0.f << inLane.intersected(rect(kStartLabel)) << (letters ? 0.4 : 1.0)
            << (letters ? 0.97 : 1.0) << 0.0;
        // 300 twips bring the car's top to row 20, so that the start line crosses the car and does
        // not just touch its lower edge.
        QTest::addRow("lane %d: start line over the car", n)
            << n << 300.f << QRect(car.x(), kStartLineRow, car.width(), 1).intersected(track) << 0.0
            << 0.0 << 1.0;
        // A car wider than its lane can lie under more than one line, and each line that crosses
        // it gets a row of its own.
        for (int column : kLaneLineColumns) {
            if (column >= car.left() && column <= car.right()) {
                // 2000 twips are 133.3 pixels; the integer division gives 133, the row where the
                // car's top has to stand for the area to match it.
                QTest::addRow("lane %d: lane line at x %d over the car", n, column)
                    << n << 2000.f << QRect(column, 2000 / kTwipsPerPixel, 1, car.height()) << 0.0
                    << 0.0 << 1.0;
            }
        }
        // Past the finish, 7650 twips down: the car's lower rows reach into
        // the Finish band.
        const int past = 7650 / kTwipsPerPixel;
        // 7650 twips are 510 pixels. A car 64 pixels high then ends at row 573, below the finish
        // line at 568, so the line crosses the picture.
        QTest::addRow("lane %d: finish line over the car", n)
            << n << 7650.f << QRect(car.x(), kFinishLineRow, car.width(), 1).intersected(track)
            << 0.0 << 0.0 << 1.0;
        // From the top of the band down to the car's last row, so that the area holds no row which
        // the car does not reach.
        QTest::addRow("lane %d: car under the Finish band", n)
            << n << 7650.f
            << QRect(car.x(), kFinishBand.y, car.width(), past + car.height() - kFinishBand.y)
                   .intersected(track)
            << 0.0 << 0.0 << 1.0;
    }
}

void TestForm1::overlapsStackAsSeen() {
    QFETCH(int, lane);
    QFETCH(float, top);
    QFETCH(QRect, area);
    QFETCH(double, minCar);
    QFETCH(double, maxCar);
    QFETCH(double, minEmpty);

    // An empty area would make the loops below count nothing and the shares divide by zero.
    QVERIFY(!area.isEmpty());
    // Taken before the move, with the cars still at the top of the track. The areas that are
    // compared with this picture by minEmpty lie lower down, clear of the cars at their start.
    const QImage empty = grabbed();
    form->setCarTop(lane, top);
    QWidget* car = control(qPrintable(QStringLiteral("Image%1").arg(lane)));
    // The bitmap itself is the reference for the car's own pixels, so a car that is drawn scaled,
    // shifted or tinted loses its share.
    const QImage source = QImage(QStringLiteral(":/assets/car%1.bmp").arg(lane))
                              .convertToFormat(QImage::Format_RGB32);
    const QImage image = grabbed();

    int asCar = 0;
    int asEmpty = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at(x, y);
            // One image pixel is read for each window pixel, whatever the screen's scale, so the
            // counts can be divided by the area in window pixels.
            const QRgb seen = image.pixel(device(image, at));
            const QPoint inCar = at - car->pos();
            // inCar is the place within the car's picture. The test for valid comes first because
            // pixel must not be asked for a place outside the bitmap; such a place counts as not
            // the car's.
            asCar += source.valid(inCar) && seen == source.pixel(inCar);
            asEmpty += seen == empty.pixel(device(empty, at));
        }
    }
    const double pixels = area.width() * area.height();
    const double carShare = asCar / pixels;
    const double emptyShare = asEmpty / pixels;
    // Both shares go into the message, so that a failing row tells whether the car or the control
    // on top was seen.
    const QString shares =
        QStringLiteral("car %1, as with no car %2").arg(carShare).arg(emptyShare);
    QVERIFY2(carShare >= minCar && carShare <= maxCar, qPrintable(shares));
    QVERIFY2(emptyShare >= minEmpty, qPrintable(shares));
}

// Whatever the cars do, the Finish band and the finish line look the same.
void TestForm1::carsSlideUnderTheFinishLabel() {
    QImage image = grabbed();
    const QRect band = device(image, control("Label2")->geometry());
    const QImage empty = image.copy(band);
    for (int lane = 1; lane <= 4; ++lane) {
        form->setCarTop(lane, 7560.f + 20.f * static_cast<float>(lane));
    }
    image = grabbed();
    QCOMPARE(image.copy(band), empty);
    // Above the band the cars do show.
    const QRect above(device(image, QPoint(8, 540)), device(image, QPoint(200, 566)));
    QCOMPARE_LT(countColour(image, above, 0x000000), above.width() * above.height() / 2);
}

void TestForm1::carPicturesShowTheirBitmapsUnsmoothed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QSize>("size");
    QTest::newRow("lane 1") << "Image1"
                            << ":/assets/car1.bmp" << QSize(60, 64);
    QTest::newRow("lane 2") << "Image2"
                            << ":/assets/car2.bmp" << QSize(54, 62);
    QTest::newRow("lane 3") << "Image3"
                            << ":/assets/car3.bmp" << QSize(50, 64);
    QTest::newRow("lane 4") << "Image4"
                            << ":/assets/car4.bmp" << QSize(62, 62);
}

// Each bitmap pixel shows as a whole block of screen pixels of its own colour,
// at its own size whatever the screen's scale.
void TestForm1::carPicturesShowTheirBitmapsUnsmoothed() {
    QFETCH(QString, name);
    QFETCH(QString, bitmap);
    QFETCH(QSize, size);

    const QImage source = QImage(bitmap).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(source.size(), size);
    QWidget* car = form->findChild<QWidget*>(name);
    QCOMPARE(car->size(), size);
    // Away from the Start label and the lane lines that stand over the car.
    form->setCarTop(name.right(1).toInt(), 2000.f);

    const QImage image = grabbed();
    const int scale = qRound(image.devicePixelRatio());
    const QList<int> lanes{8, 56, 104, 152, 200};
    int compared = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint at = car->mapToParent(QPoint(x, y));
            if (lanes.contains(at.x())) {
                continue;
            }
            const QRgb want = source.pixel(x, y);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb seen = image.pixel(at.x() * scale + dx, at.y() * scale + dy);
                    if (seen != want) {
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2: #%3 shown as #%4")
                                             .arg(x)
                                             .arg(y)
                                             .arg(want & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                             .arg(seen & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
                    }
                }
            }
            ++compared;
        }
    }
    QCOMPARE_GT(compared, size.width() * size.height() * 9 / 10);
}

// A car bitmap the program cannot read is said so, with its name, and the
// car is drawn black at its size rather than left out.
void TestForm1::missingPictureIsToldAndDrawnBlack() {
    Q_CLEANUP_RESOURCE(quorvane_pictures);
    for (int lane = 1; lane <= 4; ++lane) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^car picture :/assets/car%1\\.bmp "
                                                               "not read: .* - drawn black$")
                                                    .arg(lane)));
    }
    // Nothing else is said.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    window::Form1 made;
    Q_INIT_RESOURCE(quorvane_pictures);
    QWidget* car = made.findChild<QWidget*>(lanes::carPicture(2));
    QCOMPARE(car->size(), control(qPrintable(lanes::carPicture(2)))->size());
    const QImage drawn = car->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.pixel(drawn.width() / 2, drawn.height() / 2), qRgb(0, 0, 0));
}

void TestForm1::clientSizeIsFixed() {
    QCOMPARE(form->size(), QSize(495, 595));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    // The title as players have always read it, whatever the version; the
    // one test that states it, every other takes it from the build.
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvane v1.06"));
    // At one device pixel to the pixel: scaled, the window takes a larger image.
    const QImage icon = form->windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(icon.convertToFormat(QImage::Format_RGB32),
             QImage(":/assets/quorvane.ico").convertToFormat(QImage::Format_RGB32));
    // Every size of the icon file, so that the title bar shows the small
    // image drawn for it, not a shrunk copy of the 32x32 one.
    const QList<QSize> sizes{{32, 32}, {16, 16}, {24, 24}, {48, 48}, {256, 256}};
    QCOMPARE(form->windowIcon().availableSizes(), sizes);
}

void TestForm1::finishLineLiesAThresholdBelowStartLine() {
    const int start = control("Line8")->y();
    const int finish = control("Line7")->y();
    // The lines are 504 pixels apart, and 504 * 15 = 7560 twips, the same distance that is given
    // to setCarTop below.
    QCOMPARE((finish - start) * 15, 7560);
    // Cars of lanes 1 and 3 touch the start line at the top and the finish
    // line at the threshold.
    QCOMPARE(control("Image1")->geometry().bottom() + 1, start);
    // 7560 twips put the top at row 504. With a height of 64 the row after the car is 568, where
    // the finish line lies. Both checks add 1 because bottom is the last row inside the rectangle.
    form->setCarTop(3, 7560.f);
    QCOMPARE(control("Image3")->geometry().bottom() + 1, finish);
}

// Every control that shows text, in the face, size and weight the player must
// see, wherever the faces come from: the system or the game itself.
void TestForm1::fontsResolveToInstalledFaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // The rows come from the table in the player's view, so a control added there is tested
    // without a change here.
    for (const playerview::TextFont& text : playerview::kTextFonts) {
        const QString name =
            QString::fromUtf8(text.control.data(), static_cast<qsizetype>(text.control.size()));
        QTest::newRow(qPrintable(name))
            << name << expectedFamily(text.face) << text.pixelSize << text.bold;
    }
}

void TestForm1::fontsResolveToInstalledFaces() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    const QFont font = form->findChild<QWidget*>(name)->font();
    // The font holds what was asked for, QFontInfo what the system found for it. A face that is
    // not installed keeps its name in the first and shows up as a substitute in the second, so
    // family, weight and slant are read from there. The pixel size is checked in both.
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
    QVERIFY(!info.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
}

// The name boxes and the help box show their text on the colours the window
// was designed with, whatever the desktop's theme: on a dark one too.
void TestForm1::textContrastsWithItsBackground_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dark");

    for (const QString& name : lanes::editable()) {
        QTest::addRow("%s, desktop's theme", qPrintable(name)) << name << false;
        QTest::addRow("%s, dark theme", qPrintable(name)) << name << true;
    }
}

void TestForm1::textContrastsWithItsBackground() {
    QFETCH(QString, name);
    QFETCH(bool, dark);

    if (dark) {
        form.reset();
        QApplication::setPalette(darkPalette());
        open();
    } else if (qEnvironmentVariableIsSet("QUORVANE_TEST_DARK_DESKTOP")) {
        QVERIFY2(isDark(QApplication::palette()), "the desktop's dark theme did not take");
    }
    QWidget* box = form->findChild<QWidget*>(name);
    QRect area;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(QStringLiteral("Ada MW 08"));
        area = QRect(box->mapTo(form.get(), QPoint(0, 0)), box->size()).adjusted(4, 4, -4, -4);
    } else {
        QWidget* viewport = qobject_cast<QPlainTextEdit*>(box)->viewport();
        area = QRect(viewport->mapTo(form.get(), QPoint(0, 0)), viewport->size());
    }
    const QImage image = grabbed();
    area = device(image, area);

    // The background is the commonest colour; the text, the pixels least like it.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFF];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    QRgb text = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() >= 3 && contrast(it.key(), background) > best) {
            best = contrast(it.key(), background);
            text = it.key();
        }
    }
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("text #%1 on #%2: %3:1")
                                         .arg(text, 6, 16, QLatin1Char('0'))
                                         .arg(background, 6, 16, QLatin1Char('0'))
                                         .arg(best, 0, 'f', 2)));
}

// Every caption shows whole on one line, and every box holds a line of text,
// whatever size the desktop's font is.
void TestForm1::captionsFitTheirControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("desktopPoints"); // 0: the desktop's own size

    // Text5 is not in the list: it is a QPlainTextEdit, which has no branch in the test and would
    // end in its QFAIL.
    const char* const names[] = {"Label1",  "Label2",  "Label3",   "Label4",   "Label5",  "Label6",
                                 "Label7",  "Label8",  "Label9",   "Label10",  "Label11", "Label12",
                                 "Label13", "Label14", "Command1", "Command2", "Frame1",  "Frame2",
                                 "text1",   "Text2",   "Text3",    "Text4"};
    for (int points : {0, 13}) {
        for (const char* name : names) {
            QTest::addRow("%s, desktop font %d pt", name, points) << name << points;
        }
    }
}

void TestForm1::captionsFitTheirControls() {
    QFETCH(QString, name);
    QFETCH(int, desktopPoints);

    // 0 keeps the window that init opened. For another size the window is built anew, after the
    // application's font has changed, so that controls which take the desktop's font start out
    // with the large one.
    if (desktopPoints > 0) {
        form.reset();
        QFont large = QApplication::font();
        large.setPointSize(desktopPoints);
        QApplication::setFont(large);
        open();
    }
    // Fills Label9 with a greeting that includes a full name, so that its row measures a realistic
    // length.
    form->setGreetingCaption("Congradulations Ada Lovelace");
    QWidget* control = form->findChild<QWidget*>(name);
    const QFontMetricsF metrics(control->font());
    // Measures in fractions of a pixel, so a caption that is slightly too wide is not rounded into
    // fitting. Spaces at either end are trimmed, as they may be cut off unseen. A failing QVERIFY2
    // leaves just the lambda, but the test is still recorded as failed.
    auto fits = [&](const QString& text, const QRect& area) {
        const qreal width = metrics.horizontalAdvance(text.trimmed());
        QVERIFY2(width <= area.width(), qPrintable(QStringLiteral("\"%1\" is %2 px wide in %3")
                                                       .arg(text)
                                                       .arg(width)
                                                       .arg(area.width())));
        QVERIFY2(metrics.height() <= area.height(),
                 qPrintable(QStringLiteral("a line is %1 px high in %2")
                                .arg(metrics.height())
                                .arg(area.height())));
    };
    if (auto* label = qobject_cast<QLabel*>(control)) {
        fits(label->text(), label->contentsRect());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        // How much of a button is left for its caption depends on the style's borders and padding,
        // so the style is asked for the contents rectangle and the button's size is not used.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        fits(button->text(),
             button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        // The caption is set into the top edge, a few pixels in from either corner.
        fits(frame->title(), frame->rect().adjusted(10, 0, -10, 0));
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        // Only the height matters here: a line edit scrolls sideways, so a long name need not fit
        // its width. The minimum size hint includes the frame and margins around the line.
        QVERIFY2(box->minimumSizeHint().height() <= box->height(),
                 qPrintable(QStringLiteral("a line of text needs %1 px in %2")
                                .arg(box->minimumSizeHint().height())
                                .arg(box->height())));
    } else {
        QFAIL("no text control of that name");
    }
}

// Return and Space press the focused button; Return anywhere else presses
// nothing: the window has no default button.
void TestForm1::keysOnTheFocusedControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("resets");

    for (const auto& [key, keyName] :
         {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"},
          std::pair{Qt::Key_Space, "Space"}}) {
        QTest::addRow("%s on Start Drag", keyName) << "Command1" << int(key) << 1 << 0;
        QTest::addRow("%s on Reset Drag", keyName) << "Command2" << int(key) << 0 << 1;
    }
    for (const QString& name : lanes::editable()) {
        QTest::addRow("Return in %s", qPrintable(name)) << name << int(Qt::Key_Return) << 0 << 0;
        QTest::addRow("Enter in %s", qPrintable(name)) << name << int(Qt::Key_Enter) << 0 << 0;
    }
}

void TestForm1::keysOnTheFocusedControl() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, starts);
    QFETCH(int, resets);

    // The focus widget is null while the window is not active, and the checks below use it without
    // a test for null.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QSignalSpy start(form->findChild<QPushButton*>("Command1"), &QPushButton::clicked);
    QSignalSpy reset(form->findChild<QPushButton*>("Command2"), &QPushButton::clicked);
    form->findChild<QWidget*>(focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    // The key goes to the widget that holds the focus, as it would from a keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(start.count(), starts);
    QCOMPARE(reset.count(), resets);
    // The timer stands still in a fresh window, so it runs after Start Drag and in no other row.
    // This shows that the click did its work and was not just emitted.
    QCOMPARE(form->timer1()->isActive(), starts > 0);
    // Neither a button nor Return in a box may move the focus on.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// A position that is no number, or infinite, reaching a car: the car stays
// where it stood, or goes as far off as the screen can place it.
void TestForm1::nonFinitePositionKeepsTheCarPlaced_data() {
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("row");

    // 3000 twips, set before the bad value, are 200 pixels: no number leaves the car on that row.
    // The two infinities are held at a million pixels below or above.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 200;
    QTest::newRow("infinitely far") << std::numeric_limits<float>::infinity() << 1'000'000;
    QTest::newRow("infinitely above") << -std::numeric_limits<float>::infinity() << -1'000'000;
}

void TestForm1::nonFinitePositionKeepsTheCarPlaced() {
    QFETCH(float, top);
    QFETCH(int, row);

    form->setCarTop(2, 3000.f);
    form->setCarTop(2, top);
    QCOMPARE(control("Image2")->y(), row);
    // Drawn where it stands when that is on the window, else nowhere: the
    // window with the car differs from the window without it just so.
    const QImage withCar = grabbed();
    control("Image2")->hide();
    const QImage withoutCar = grabbed();
    control("Image2")->show();
    QCOMPARE(withCar != withoutCar, form->rect().intersects(control("Image2")->geometry()));
    form->setCarTop(2, 0.f);
    QCOMPARE(control("Image2")->y(), 0);
}

void TestForm1::startsWithFocusInFirstNameBox() {
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), control("text1"));
}

void TestForm1::tabCyclesThroughTheControls() {
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Starts from text1, which has the focus at start-up, and ends there, so the way back below
    // begins at the same place.
    const QStringList forward{"Text2", "Text3", "Text4", "Command1", "Command2", "Text5", "text1"};
    for (const QString& next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    const QStringList backward{"Text5", "Command2", "Command1", "Text4", "Text3", "Text2", "text1"};
    for (const QString& next : backward) {
        // Shift+Tab reaches a widget as the key Backtab with the Shift modifier, so both are sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // Tab in the help text box moves on; it types no tab.
    auto* help = form->findChild<QPlainTextEdit*>("Text5");
    // The box is editable, so a Tab typed into it would show as a change of its text.
    const QString before = help->toPlainText();
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Tab);
    QCOMPARE(help->toPlainText(), before);
    QCOMPARE(QApplication::focusWidget(), control("text1"));
}

void TestForm1::helpTextBoxWrapsAndScrollsVertically() {
    auto* help = form->findChild<QPlainTextEdit*>("Text5");
    QVERIFY(help->toPlainText().startsWith("This program is a simple car racing game.  First"));
    // The closing line break leaves an empty last line.
    QVERIFY(help->toPlainText().endsWith("click the \"Start Drag\" button again\n"));
    QVERIFY(!help->isReadOnly());
    QVERIFY(help->verticalScrollBar()->isVisible());
    QCOMPARE_GT(help->verticalScrollBar()->maximum(), 0);
    QVERIFY(!help->horizontalScrollBar()->isVisible());
    QCOMPARE(help->verticalScrollBar()->value(), 0);
}

void TestForm1::namesHaveNoLengthLimit() {
    auto* box = form->findChild<QLineEdit*>("Text3");
    // Well above 32767, the length at which a QLineEdit cuts its text unless told otherwise.
    const QString novel(100000, QLatin1Char('n'));
    box->setText(novel);
    QCOMPARE(box->text().size(), novel.size());
    // The letter takes one unit in UTF-8 and in UTF-16 alike, so the string from nameText has the
    // same size as the text in the box.
    QCOMPARE(form->nameText(3).size(), std::size_t(100000));
}

// A name that looks like markup is shown as typed.
void TestForm1::namesShowAsTyped() {
    auto* label = form->findChild<QLabel*>("Label9");
    form->setGreetingCaption("Congradulations <b>Bo</b> &amp;");
    // The format has to be checked as well as the text: text() gives back the string with its tags
    // even when the label draws it as rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("Congradulations <b>Bo</b> &amp;"));
}

void TestForm1::focusStandsOut_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"text1", "Text2", "Text3", "Text4", "Command1", "Command2", "Text5"}) {
        QTest::newRow(name) << name;
    }
}

// The focused control is marked for players who see little: at the middle of
// every side, walking outward from the control, the pixels that the focus
// changes form a band at least 2 window pixels across, of at least 3:1
// contrast against what they were, against what lies just inside and just
// outside the band.
void TestForm1::focusStandsOut() {
    QFETCH(QString, name);

    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* target = control(qPrintable(name));
    QWidget* away = control(name == QLatin1String("Text5") ? "text1" : "Text5");
    away->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), away);
    const QImage before = grabbed();
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QImage after = grabbed();

    const int scale = qRound(after.devicePixelRatio());
    const QRect box = device(after, QRect(target->mapTo(form.get(), QPoint(0, 0)), target->size()));
    const QPoint mid = box.center();
    const std::pair<QPoint, QPoint> sides[] = {{QPoint(mid.x(), box.top() - 1), QPoint(0, -1)},
                                               {QPoint(mid.x(), box.bottom() + 1), QPoint(0, 1)},
                                               {QPoint(box.left() - 1, mid.y()), QPoint(-1, 0)},
                                               {QPoint(box.right() + 1, mid.y()), QPoint(1, 0)}};
    for (const auto& [start, step] : sides) {
        QPoint at = start;
        int gap = 0;
        while (after.valid(at) && before.pixel(at) == after.pixel(at) && gap < 4 * scale) {
            at += step;
            ++gap;
        }
        const QPoint inside = at - step;
        QList<QPoint> band;
        while (after.valid(at) && before.pixel(at) != after.pixel(at)) {
            band.append(at);
            at += step;
        }
        QVERIFY2(after.valid(at), "the band runs off the window");
        double least = std::numeric_limits<double>::infinity();
        for (const QPoint& p : band) {
            least = std::min({least, contrast(after.pixel(p), before.pixel(p)),
                              contrast(after.pixel(p), after.pixel(inside)),
                              contrast(after.pixel(p), after.pixel(at))});
        }
        const QString seen = QStringLiteral("side from (%1, %2): band %3 device pixels, "
                                            "least contrast %4:1")
                                 .arg(start.x())
                                 .arg(start.y())
                                 .arg(band.size())
                                 .arg(least, 0, 'f', 2);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(band.size() >= 2 * scale, qPrintable(seen));
        QVERIFY2(least >= 3.0, qPrintable(seen));
    }
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
