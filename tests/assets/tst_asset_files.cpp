// The car pictures and the icon as the window gets them from the resources.
// The files are parsed byte by byte here rather than through QImage, so a
// reader that quietly accepts a malformed file cannot hide a fault.

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QtTest>

#include "identity.h"
#include "little_endian.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A resource that cannot be opened comes back as an empty array, so the size comparisons in the
// format tests are what report a missing file.
QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The fourth byte of a table entry is ignored here, and qRgb sets alpha to 255, so results match
// only opaque colours.
QRgb entry(const QByteArray& b, int at) {
    return qRgb(quint8(b[at + 2]), quint8(b[at + 1]), quint8(b[at]));
}

// Rows are padded to whole 32-bit words. At 8 bits a width of 54 gives (432 + 31) / 32 * 4 = 56,
// which is two padding bytes, while a width of 60 stays 60.
int strideOf(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// A decoded 8-bit bitmap, rows top first.
struct Bitmap {
    int width = 0, height = 0;
    QList<QList<QRgb>> rows;
    // The comparison includes alpha 255, which holds because rows are filled through entry. Black
    // is the background, and any other colour counts as car.
    bool isBlack(int x, int y) const { return rows[y][x] == qRgb(0, 0, 0); }
};

// Takes the header at its word, so the bytes must be a complete file in the layout that
// bitmapFormat checks: 8 bits a pixel, uncompressed, positive height, colour table at byte 54.
Bitmap decodeBitmap(const QByteArray& b) {
    Bitmap bmp;
    bmp.width = s32(b, 18);
    bmp.height = s32(b, 22);
    const int stride = strideOf(bmp.width, 8), pixels = int(u32(b, 10));
    for (int y = 0; y < bmp.height; ++y) {
        // For 64 rows of 60 bytes starting at 1078, y = 0 reads from 1078 + 63 * 60 = 4858, the
        // last stored row.
        const int row = pixels + (bmp.height - 1 - y) * stride; // stored bottom-up
        QList<QRgb> line;
        for (int x = 0; x < bmp.width; ++x)
            line.append(entry(b, 54 + 4 * quint8(b[row + x])));
        bmp.rows.append(line);
    }
    return bmp;
}

// The order matters, since iconFormat compares the icon's table index by index. The values carry
// no alpha, so that comparison adds it to match what entry returns.
constexpr std::array<QRgb, 16> kStandard16{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The bytes of a 4-bit icon image of SIZE pixels: header, colours, pixels
// and mask.
constexpr int iconImageBytes(int size) {
    return 40 + 16 * 4 + (size * 4 + 31) / 32 * 4 * size + (size + 31) / 32 * 4 * size;
}
constexpr int kIconImageBytes = iconImageBytes(32);

// The window's icon file holds these sizes, in this order, as the
// executable's icon group does; 256 is stored as a PNG.
constexpr std::array<int, 5> kIconSizes{32, 16, 24, 48, 256};

struct IconEntry {
    int size = 0;
    quint32 bytes = 0, offset = 0;
};

QList<IconEntry> iconDirectory(const QByteArray& ico) {
    QList<IconEntry> entries;
    for (int i = 0; i < int(u16(ico, 4)); ++i) {
        const int at = 6 + 16 * i;
        entries.append(
            {quint8(ico[at]) ? quint8(ico[at]) : 256, u32(ico, at + 8), u32(ico, at + 12)});
    }
    return entries;
}

// The colours of a 4-bit icon image of SIZE pixels starting at AT, rows top
// first, as its bytes say.
QList<QList<QRgb>> decodeIconImage(const QByteArray& ico, int at, int size) {
    const int colours = at + 40, pixels = colours + 16 * 4, stride = (size * 4 + 31) / 32 * 4;
    QList<QList<QRgb>> rows;
    for (int y = 0; y < size; ++y) {
        QList<QRgb> line;
        for (int x = 0; x < size; ++x) {
            const quint8 pair = quint8(ico[pixels + (size - 1 - y) * stride + x / 2]);
            const int index = x % 2 ? pair & 0x0F : pair >> 4;
            line.append(entry(ico, colours + 4 * index) | 0xFF000000);
        }
        rows.append(line);
    }
    return rows;
}

// The icon file's first image, the 32x32 one.
QList<QList<QRgb>> decodeIcon(const QByteArray& ico) {
    return decodeIconImage(ico, int(u32(ico, 18)), 32);
}

// A text map of assets/src, as drawn: rows top first.
QList<QList<QRgb>> readMap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QChar, QRgb> palette;
    QList<QList<QRgb>> rows;
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line == "palette" || line == "pixels") {
            section = line;
        } else if (section == "palette") {
            palette[line[0]] = line.mid(1).trimmed().left(6).toUInt(nullptr, 16) | 0xFF000000;
        } else {
            QList<QRgb> row;
            for (QChar c : line)
                row.append(palette.value(c));
            rows.append(row);
        }
    }
    return rows;
}

// What a player would call a pixel's colour.
QString family(QRgb rgb) {
    // The order of the tests matters. Dark and weakly saturated pixels are settled first, because
    // their hue says little about how they look.
    const QColor c = QColor::fromRgb(rgb);
    if (c.value() < 40)
        return "dark";
    if (c.hsvSaturation() < 90)
        return c.value() > 170 ? "white" : "grey";
    const int h = c.hsvHue();
    // Brown is a darker orange or yellow, so it has to be taken out before those two: a saturated
    // hue of 30 is brown at value 120 and orange at 200.
    if (h >= 18 && h < 70 && c.value() < 140)
        return "brown";
    // Red wraps round the hue circle, so 350 and 10 both end here. With both ends gone, the bands
    // below need only an upper bound, and 260 to 329 is left for purple.
    if (h < 18 || h >= 330)
        return "red";
    if (h < 40)
        return "orange";
    if (h < 70)
        return "yellow";
    if (h < 170)
        return "green";
    if (h < 260)
        return "blue";
    return "purple";
}

} // namespace

class TestAssetFiles : public QObject {
    Q_OBJECT

private slots:
    void bitmapFormat_data();
    void bitmapFormat();
    void carPlacement_data() { bitmapFormat_data(); }
    void carPlacement();
    void carColour_data();
    void carColour();
    void iconFormat();
    void iconPicture();
    void smallIconsDrawnForTheirSize_data();
    void smallIconsDrawnForTheirSize();
    void qtReadsEveryIconSize();
    void qtReadsWhatTheBytesSay_data();
    void qtReadsWhatTheBytesSay();
    void hicolorIcons_data();
    void hicolorIcons();
};

// The last three columns bound the car, counted from zero. In lane 1 it spans 47 - 12 + 1 = 36 of
// 60 columns, and its nose in row 62 leaves one black row below.
void TestAssetFiles::bitmapFormat_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("noseRow");

    QTest::newRow("lane 1") << ":/assets/car1.bmp" << 60 << 64 << 12 << 47 << 62;
    QTest::newRow("lane 2") << ":/assets/car2.bmp" << 54 << 62 << 10 << 42 << 61;
    QTest::newRow("lane 3") << ":/assets/car3.bmp" << 50 << 64 << 8 << 40 << 63;
    QTest::newRow("lane 4") << ":/assets/car4.bmp" << 62 << 62 << 14 << 49 << 61;
}

void TestAssetFiles::bitmapFormat() {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);

    const QByteArray b = readResource(path);
    const int stride = strideOf(width, 8);
    const int pixels = 14 + 40 + 256 * 4;
    // This comes before any indexing because a failed QCOMPARE leaves the test, so a short or
    // missing file goes no further. Lane 2 needs 1078 + 56 * 62 = 4550 bytes.
    QCOMPARE(b.size(), pixels + stride * height);

    // File header
    QCOMPARE(b.left(2), QByteArray("BM"));
    QCOMPARE(u32(b, 2), quint32(b.size()));
    QCOMPARE(u32(b, 6), 0u);
    QCOMPARE(u32(b, 10), quint32(pixels)); // colour table directly followed by pixels

    // Information header; a positive height means bottom-up rows.
    QCOMPARE(u32(b, 14), 40u);
    QCOMPARE(s32(b, 18), width);
    QCOMPARE(s32(b, 22), height);
    // One plane, 8 bits a pixel and no compression: the only pixel layout that decodeBitmap can
    // read.
    QCOMPARE(u16(b, 26), 1u);
    QCOMPARE(u16(b, 28), 8u);
    QCOMPARE(u32(b, 30), 0u);
    // An uncompressed bitmap may leave its image size at zero, so that is accepted as well as the
    // real byte count.
    QVERIFY(u32(b, 34) == 0 || u32(b, 34) == quint32(stride * height));
    QCOMPARE(u32(b, 38), 0u);
    QCOMPARE(u32(b, 42), 0u);
    QVERIFY(u32(b, 46) == 0 || u32(b, 46) == 256); // all 256 entries
    QCOMPARE(u32(b, 50), 0u);

    // Colour table: blue, green, red, 0; entry 0 black.
    QCOMPARE(entry(b, 54), qRgb(0, 0, 0));
    for (int i = 0; i < 256; ++i)
        QCOMPARE(quint8(b[54 + 4 * i + 3]), quint8(0));

    // Row padding
    for (int y = 0; y < height; ++y)
        for (int x = width; x < stride; ++x)
            QCOMPARE(quint8(b[pixels + y * stride + x]), quint8(0));
}

void TestAssetFiles::carPlacement() {
    QFETCH(QString, path);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    QFETCH(int, noseRow);

    const Bitmap bmp = decodeBitmap(readResource(path));
    QVERIFY(bmp.height > 0);

    // Together the checks make the box exact: no car pixel lies outside it, and each of its four
    // edges is touched. The first condition alone would also pass a car that is too small.
    bool touchesFirst = false, touchesLast = false, tail = false, nose = false;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const bool car = !bmp.isBlack(x, y);
            if (car && (x < firstColumn || x > lastColumn || y > noseRow))
                QFAIL(qPrintable(QString("car pixel at %1,%2 in the margin").arg(x).arg(y)));
            touchesFirst |= car && x == firstColumn;
            touchesLast |= car && x == lastColumn;
            tail |= car && y == 0;
            nose |= car && y == noseRow;
        }
    }
    QVERIFY(touchesFirst);
    QVERIFY(touchesLast);
    QVERIFY(tail);
    QVERIFY(nose);
}

// The colour names must be spelled as family returns them, because the test compares the strings.
void TestAssetFiles::carColour_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("carColour");
    QTest::addColumn<QString>("laneColour");

    QTest::newRow("lane 1") << ":/assets/car1.bmp"
                            << "white"
                            << "red";
    QTest::newRow("lane 2") << ":/assets/car2.bmp"
                            << "green"
                            << "orange";
    QTest::newRow("lane 3") << ":/assets/car3.bmp"
                            << "blue"
                            << "yellow";
    QTest::newRow("lane 4") << ":/assets/car4.bmp"
                            << "red"
                            << "green";
}

// The colour that most of the car shows is its own, and its lane's colour
// shows only in small details, so the car stands out in its lane.
void TestAssetFiles::carColour() {
    QFETCH(QString, path);
    QFETCH(QString, carColour);
    QFETCH(QString, laneColour);

    const Bitmap bmp = decodeBitmap(readResource(path));
    QMap<QString, int> count;
    int total = 0;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            if (!bmp.isBlack(x, y)) {
                ++count[family(bmp.rows[y][x])];
                ++total;
            }
    // With no car pixels the map would be empty, and the max_element result below could not be
    // dereferenced.
    QVERIFY(total > 0);
    const QString most =
        std::max_element(count.keyValueBegin(), count.keyValueEnd(), [](auto a, auto b) {
            return a.second < b.second;
        })->first;
    QCOMPARE(most, carColour);
    // The car's colour needs a strict majority and the lane's colour must stay under a tenth: of
    // 1000 car pixels, at least 501 and at most 99. A colour that never occurs counts as 0.
    QVERIFY2(count.value(most) * 2 > total, qPrintable(QString::number(count.value(most))));
    QVERIFY2(count.value(laneColour) * 10 < total,
             qPrintable(QString::number(count.value(laneColour))));
}

void TestAssetFiles::iconFormat() {
    const QByteArray b = readResource(":/assets/quorvane.ico");

    // Directory: an icon with an image of each size, 16 colours, the 32x32
    // one first; the images follow it back to back and fill the file.
    QCOMPARE(u16(b, 0), 0u);
    QCOMPARE(u16(b, 2), 1u);
    const QList<IconEntry> entries = iconDirectory(b);
    QCOMPARE(entries.size(), qsizetype(kIconSizes.size()));
    quint32 next = 6 + 16 * quint32(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const int at = 6 + 16 * i;
        QCOMPARE(entries[i].size, kIconSizes[std::size_t(i)]);
        QCOMPARE(quint8(b[at + 1]), quint8(b[at]));
        QCOMPARE(quint8(b[at + 2]), quint8(16));
        QCOMPARE(quint8(b[at + 3]), quint8(0));
        QCOMPARE(u16(b, at + 4), 1u);
        QCOMPARE(u16(b, at + 6), 4u);
        QCOMPARE(entries[i].offset, next);
        next += entries[i].bytes;
    }
    QCOMPARE(qsizetype(next), b.size());
    QCOMPARE(entries[0].bytes, quint32(kIconImageBytes));

    for (const IconEntry& e : entries) {
        const int at = int(e.offset);
        if (e.size == 256) {
            QCOMPARE(b.mid(at, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));
            continue;
        }
        QCOMPARE(e.bytes, quint32(iconImageBytes(e.size)));
        // Image header: the height counts the colour image and the mask.
        QCOMPARE(u32(b, at), 40u);
        QCOMPARE(s32(b, at + 4), e.size);
        QCOMPARE(s32(b, at + 8), 2 * e.size);
        QCOMPARE(u16(b, at + 12), 1u);
        QCOMPARE(u16(b, at + 14), 4u);
        QCOMPARE(u32(b, at + 16), 0u);
        QVERIFY(u32(b, at + 32) == 0 || u32(b, at + 32) == 16);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(entry(b, at + 40 + 4 * i), kStandard16[std::size_t(i)] | 0xFF000000);
            QCOMPARE(quint8(b[at + 40 + 4 * i + 3]), quint8(0));
        }
        // The mask leaves every pixel opaque.
        const int maskBytes = (e.size + 31) / 32 * 4 * e.size;
        QCOMPARE(b.mid(at + int(e.bytes) - maskBytes, maskBytes), QByteArray(maskBytes, '\0'));
    }
}

void TestAssetFiles::smallIconsDrawnForTheirSize_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("map");
    QTest::newRow("16x16") << 16 << ":/maps/quorvane-16.txt";
    QTest::newRow("24x24") << 24 << ":/maps/quorvane-24.txt";
}

// Where Windows shows small icons the image is its own map, pixel for
// pixel, not the 32x32 lettering shrunk into scattered blocks.
void TestAssetFiles::smallIconsDrawnForTheirSize() {
    QFETCH(int, size);
    QFETCH(QString, map);
    const QByteArray b = readResource(":/assets/quorvane.ico");
    const QList<IconEntry> entries = iconDirectory(b);
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const IconEntry& e) { return e.size == size; });
    QVERIFY(it != entries.end());
    const auto image = decodeIconImage(b, int(it->offset), size);
    const auto drawn = readMap(map);
    QCOMPARE(drawn.size(), size);
    QCOMPARE(image, drawn);

    const auto big = decodeIcon(b);
    int differ = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            differ +=
                image[y][x] != big[(2 * y + 1) * 32 / (2 * size)][(2 * x + 1) * 32 / (2 * size)];
    QVERIFY2(differ * 4 > size * size, qPrintable(QString::number(differ)));
}

// The window's icon as Qt makes it from the file: every size there, each
// as the file has it, so the title bar needs no shrunk copy.
void TestAssetFiles::qtReadsEveryIconSize() {
    const QIcon icon(QStringLiteral(":/assets/quorvane.ico"));
    QList<QSize> sizes;
    for (int size : kIconSizes)
        sizes.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), sizes);
    const QByteArray b = readResource(":/assets/quorvane.ico");
    for (const IconEntry& e : iconDirectory(b)) {
        if (e.size == 256)
            continue;
        const QImage image = icon.pixmap(QSize(e.size, e.size)).toImage();
        QCOMPARE(image.size(), QSize(e.size, e.size));
        const auto expected = decodeIconImage(b, int(e.offset), e.size);
        for (int y = 0; y < e.size; ++y)
            for (int x = 0; x < e.size; ++x)
                QCOMPARE(image.pixel(x, y) | 0xFF000000, expected[y][x]);
    }
}

void TestAssetFiles::iconPicture() {
    const auto rows = decodeIcon(readResource(":/assets/quorvane.ico"));
    QCOMPARE(rows.size(), 32);

    const QRgb green = qRgb(0, 255, 0), purple = qRgb(128, 0, 128), blue = qRgb(0, 0, 255),
               red = qRgb(255, 0, 0);
    QMap<QRgb, int> count;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = rows[y][x];
            ++count[c];
            if (c == red)
                QVERIFY2(x >= 16 && y < 16, "the spiral keeps to the upper right quarter");
        }
    // Set equality works both ways: a fifth colour fails, and so does the absence of one of the
    // four.
    QCOMPARE(QSet<QRgb>(count.keyBegin(), count.keyEnd()), QSet<QRgb>({green, purple, blue, red}));
    QVERIFY(count[green] * 2 > 32 * 32);
    // Lettering in both colours, not a stray pixel of each.
    QVERIFY(count[purple] > 40);
    QVERIFY(count[blue] > 40);
    QVERIFY(count[red] > 40);
}

void TestAssetFiles::qtReadsWhatTheBytesSay_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("lane 1") << ":/assets/car1.bmp" << QSize(60, 64);
    QTest::newRow("lane 2") << ":/assets/car2.bmp" << QSize(54, 62);
    QTest::newRow("lane 3") << ":/assets/car3.bmp" << QSize(50, 64);
    QTest::newRow("lane 4") << ":/assets/car4.bmp" << QSize(62, 62);
    QTest::newRow("icon") << ":/assets/quorvane.ico" << QSize(32, 32);
}

// Compares Qt's own decoding with the hand-written parsers pixel by pixel, so a file that the two
// understand differently fails here.
void TestAssetFiles::qtReadsWhatTheBytesSay() {
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);

    const QByteArray bytes = readResource(path);
    QList<QList<QRgb>> expected;
    if (path.endsWith(".bmp")) {
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        for (const auto& row : decodeBitmap(bytes).rows) {
            QList<QRgb> opaque;
            for (QRgb c : row)
                opaque.append(c | 0xFF000000);
            expected.append(opaque);
        }
    } else {
        // Several formats will do for the icon, because pixel() below returns a QRgb whichever one
        // the image uses.
        QVERIFY(image.hasAlphaChannel() || image.format() == QImage::Format_RGB32 ||
                image.format() == QImage::Format_Indexed8);
        expected = decodeIcon(bytes);
    }
    // The size check above keeps both lookups in range. Note that pixel takes x first, while
    // expected is indexed by row first.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(image.pixel(x, y), expected[y][x]); // opaque: alpha 255
}

// Sizes must be whole multiples of 32. A size of 48 would give scale 1 in the test and index past
// the icon's 32 columns.
void TestAssetFiles::hicolorIcons_data() {
    QTest::addColumn<int>("size");
    for (int size : {32, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// The theme icons are the window icon enlarged by whole factors, pixels kept
// sharp.
void TestAssetFiles::hicolorIcons() {
#ifndef QUORVANE_HICOLOR_DIR
    QSKIP("no desktop icons on this platform");
#else
    QFETCH(int, size);
    // Named for the app id, as the launcher entry's Icon names them.
    const QString path =
        QStringLiteral(QUORVANE_HICOLOR_DIR "/%1x%1/apps/%2.png")
            .arg(size)
            .arg(QLatin1String(playerview::kAppId.data(), qsizetype(playerview::kAppId.size())));
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));

    const auto icon = decodeIcon(readResource(":/assets/quorvane.ico"));
    const int scale = size / 32;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            QCOMPARE(image.pixel(x, y), icon[y / scale][x / scale]);
#endif
}

// Q_OBJECT is used in a source file rather than a header, so the generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestAssetFiles)
#include "tst_asset_files.moc"
