// What the X server and the Wayland compositor answer before Qt starts,
// read as other programs may have left it: short, oversized, of the wrong
// format, with huge counts and indices, outputs announced while others are
// still being asked. Nothing is read past what a reply holds (the sanitizer
// build runs these too), and what cannot be true is left out.

#include "wayland_desktop.h"
#include "x11_desktop.h"
#include "x11_reply.h"

#include <QtTest>
#include <cstring>
#include <xcb/randr.h>

namespace {

using Longs = std::vector<std::uint32_t>;

// A GetProperty reply of `format` that states `stated` items and holds
// `held`, exactly as large as it says, so that any read past it is caught.
std::vector<std::uint32_t> propertyReply(std::uint8_t format, std::uint32_t stated,
                                         const Longs& held) {
    xcb_get_property_reply_t reply{};
    reply.response_type = XCB_GET_PROPERTY;
    reply.format = format;
    reply.type = XCB_ATOM_CARDINAL;
    reply.length = std::uint32_t(held.size());
    reply.value_len = stated;
    std::vector<std::uint32_t> buffer(sizeof reply / 4);
    std::memcpy(buffer.data(), &reply, sizeof reply);
    buffer.insert(buffer.end(), held.begin(), held.end());
    return buffer;
}

struct MonitorInfo {
    std::int16_t x, y;
    std::uint16_t width, height;
    bool primary;
    std::uint16_t outputsStated;
    std::uint16_t outputsHeld;
};

// A RandR GetMonitors reply stating `stated` monitors, holding `held` and
// `trailing` more words.
std::vector<std::uint32_t> monitorsReply(std::uint32_t stated, const std::vector<MonitorInfo>& held,
                                         std::size_t trailing = 0) {
    std::vector<std::uint32_t> body;
    for (const MonitorInfo& m : held) {
        xcb_randr_monitor_info_t info{};
        info.primary = m.primary;
        info.nOutput = m.outputsStated;
        info.x = m.x;
        info.y = m.y;
        info.width = m.width;
        info.height = m.height;
        const std::size_t at = body.size();
        body.resize(at + sizeof info / 4 + m.outputsHeld);
        std::memcpy(body.data() + at, &info, sizeof info);
    }
    body.resize(body.size() + trailing);
    xcb_randr_get_monitors_reply_t reply{};
    reply.response_type = 1;
    reply.length = std::uint32_t(body.size());
    reply.nMonitors = stated;
    std::vector<std::uint32_t> buffer(sizeof reply / 4);
    std::memcpy(buffer.data(), &reply, sizeof reply);
    buffer.insert(buffer.end(), body.begin(), body.end());
    return buffer;
}

} // namespace

Q_DECLARE_METATYPE(Longs)
Q_DECLARE_METATYPE(std::vector<MonitorInfo>)
Q_DECLARE_METATYPE(std::optional<QRect>)

class TestDesktopReplies : public QObject {
    Q_OBJECT

private slots:
    void propertyLongs_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<quint32>("stated");
        QTest::addColumn<Longs>("held");
        QTest::addColumn<Longs>("read");
        QTest::newRow("as stated") << 32 << 4u << Longs{1, 2, 3, 4} << Longs{1, 2, 3, 4};
        QTest::newRow("states more than it holds") << 32 << 1000u << Longs{1, 2} << Longs{1, 2};
        QTest::newRow("states the most there is") << 32 << 0xFFFFFFFFu << Longs{7} << Longs{7};
        QTest::newRow("states fewer than it holds") << 32 << 1u << Longs{5, 6} << Longs{5};
        QTest::newRow("holds nothing") << 32 << 4u << Longs{} << Longs{};
        QTest::newRow("8-bit, read as 32") << 8 << 8u << Longs{1, 2} << Longs{};
        QTest::newRow("16-bit, read as 32") << 16 << 4u << Longs{1, 2} << Longs{};
    }
    void propertyLongs() {
        QFETCH(int, format);
        QFETCH(quint32, stated);
        QFETCH(Longs, held);
        std::vector<std::uint32_t> reply = propertyReply(std::uint8_t(format), stated, held);
        const Longs read =
            desktop::propertyLongs(reinterpret_cast<const xcb_get_property_reply_t*>(reply.data()));
        QTEST(read, "read");
    }

    void propertyBytes() {
        // 200 bytes stated, one word held.
        std::vector<std::uint32_t> reply = propertyReply(8, 200, {0x64636261});
        QCOMPARE(
            desktop::propertyBytes(reinterpret_cast<const xcb_get_property_reply_t*>(reply.data())),
            QByteArray("abcd"));
        QCOMPARE(desktop::propertyBytes(nullptr), QByteArray());
        QVERIFY(desktop::propertyLongs(nullptr).empty());
    }

    void workArea_data() {
        QTest::addColumn<Longs>("current");
        QTest::addColumn<Longs>("areas");
        QTest::addColumn<std::optional<QRect>>("area");
        const Longs two{0, 0, 1280, 984, 0, 40, 1280, 944};
        QTest::newRow("no current desktop: the first")
            << Longs{} << two << std::optional<QRect>(QRect(0, 0, 1280, 984));
        QTest::newRow("the second")
            << Longs{1} << two << std::optional<QRect>(QRect(0, 40, 1280, 944));
        QTest::newRow("past the areas") << Longs{2} << two << std::optional<QRect>();
        QTest::newRow("short") << Longs{0} << Longs{0, 0, 1280} << std::optional<QRect>();
        QTest::newRow("0x3FFFFFFF, which wraps 4 * (n + 1) to 0")
            << Longs{0x3FFFFFFF} << two << std::optional<QRect>();
        QTest::newRow("0xFFFFFFFF") << Longs{0xFFFFFFFF} << two << std::optional<QRect>();
        QTest::newRow("beyond X's coordinates")
            << Longs{0} << Longs{0, 0, 0x80000000, 984} << std::optional<QRect>();
    }
    void workArea() {
        QFETCH(Longs, current);
        QFETCH(Longs, areas);
        QTEST(desktop::workAreaFrom(current, areas), "area");
    }

    void workAreaLongs() {
        QCOMPARE(desktop::workAreaLongs(0), std::optional<std::uint32_t>(4));
        QCOMPARE(desktop::workAreaLongs(3), std::optional<std::uint32_t>(16));
        QCOMPARE(desktop::workAreaLongs(0x3FFFFFFF), std::nullopt);
        QCOMPARE(desktop::workAreaLongs(0xFFFFFFFF), std::nullopt);
    }

    void monitors_data() {
        QTest::addColumn<quint32>("stated");
        QTest::addColumn<std::vector<MonitorInfo>>("held");
        QTest::addColumn<int>("trailing");
        QTest::addColumn<QList<QRect>>("read");
        const MonitorInfo left{0, 0, 1280, 1024, true, 1, 1};
        const MonitorInfo right{1280, 0, 1920, 1080, false, 2, 2};
        const QRect l(0, 0, 1280, 1024);
        const QRect r(1280, 0, 1920, 1080);
        QTest::newRow("two") << 2u << std::vector{left, right} << 0 << QList{l, r};
        QTest::newRow("states more than it holds")
            << 1000u << std::vector{left, right} << 0 << QList{l, r};
        QTest::newRow("the most monitors there are")
            << 0xFFFFFFFFu << std::vector{left} << 3 << QList{l};
        QTest::newRow("states fewer") << 1u << std::vector{left, right} << 0 << QList{l};
        QTest::newRow("outputs past the end")
            << 2u << std::vector{left, MonitorInfo{1280, 0, 1920, 1080, false, 65535, 1}} << 0
            << QList{l};
        QTest::newRow("none held") << 3u << std::vector<MonitorInfo>{} << 2 << QList<QRect>{};
        QTest::newRow("of no size")
            << 2u << std::vector{MonitorInfo{0, 0, 0, 768, false, 0, 0}, right} << 0 << QList{r};
    }
    void monitors() {
        QFETCH(quint32, stated);
        QFETCH(std::vector<MonitorInfo>, held);
        QFETCH(int, trailing);
        std::vector<std::uint32_t> reply = monitorsReply(stated, held, std::size_t(trailing));
        QList<QRect> read;
        for (const desktop::Monitor& m : desktop::monitorsFrom(
                 reinterpret_cast<const xcb_randr_get_monitors_reply_t*>(reply.data()))) {
            read << m.geometry;
        }
        QTEST(read, "read");
        QVERIFY(desktop::monitorsFrom(nullptr).empty());
    }

    void xftDpi_data() {
        QTest::addColumn<QByteArray>("resources");
        QTest::addColumn<double>("dpi");
        QTest::newRow("set") << QByteArray("Xft.antialias:\t1\nXft.dpi:\t192\n") << 192.0;
        QTest::newRow("not set") << QByteArray("Xft.hinting:\t1\n") << 0.0;
        QTest::newRow("empty") << QByteArray() << 0.0;
        QTest::newRow("negative") << QByteArray("Xft.dpi: -96") << 0.0;
        QTest::newRow("huge") << QByteArray("Xft.dpi: 1e308") << 0.0;
        QTest::newRow("infinite") << QByteArray("Xft.dpi: inf") << 0.0;
        QTest::newRow("not a number") << QByteArray("Xft.dpi: nan") << 0.0;
        QTest::newRow("words") << QByteArray("Xft.dpi: large") << 0.0;
        QTest::newRow("no line end, a NUL") << QByteArray("Xft.dpi: 120\0", 13) << 0.0;
    }
    void xftDpi() {
        QFETCH(QByteArray, resources);
        QTEST(desktop::xftDpiFrom(resources), "dpi");
    }

    // Each output's record stays where its listener writes while more
    // outputs are announced, as during the second round trip.
    void waylandOutputsKeepTheirPlaces() {
        desktop::WaylandOutputs outputs;
        desktop::WaylandOutput& first = outputs.announced();
        std::vector<desktop::WaylandOutput*> later;
        for (int i = 0; i < 1000; ++i) {
            later.push_back(&outputs.announced());
        }
        desktop::WaylandOutputs::mode(first, 1 /* current */, 2560, 1440);
        desktop::WaylandOutputs::scale(first, 2);
        desktop::WaylandOutputs::mode(*later.back(), 1, 1280, 720);
        const std::vector<desktop::WaylandOutput> all = outputs.all();
        QCOMPARE(all.size(), std::size_t(1001));
        QCOMPARE(all.front().pixels, QSize(2560, 1440));
        QCOMPARE(all.front().scale, 2);
        QCOMPARE(all.back().pixels, QSize(1280, 720));
        QCOMPARE(all.back().scale, 1);
    }

    void waylandOutputEvents_data() {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("scale");
        QTest::newRow("current, scaled") << 1u << 1920 << 1080 << 2 << QSize(1920, 1080) << 2;
        QTest::newRow("not the current mode") << 2u << 1920 << 1080 << 1 << QSize() << 1;
        QTest::newRow("negative size") << 1u << -1920 << 1080 << 1 << QSize() << 1;
        QTest::newRow("no size") << 1u << 0 << 0 << 1 << QSize() << 1;
        QTest::newRow("huge size") << 1u << 0x7fffffff << 1080 << 1 << QSize() << 1;
        QTest::newRow("scale 0") << 1u << 800 << 600 << 0 << QSize(800, 600) << 1;
        QTest::newRow("negative scale") << 1u << 800 << 600 << -2 << QSize(800, 600) << 1;
        QTest::newRow("huge scale") << 1u << 800 << 600 << 0x40000000 << QSize(800, 600) << 1;
    }
    void waylandOutputEvents() {
        QFETCH(quint32, flags);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, factor);
        desktop::WaylandOutputs outputs;
        desktop::WaylandOutput& output = outputs.announced();
        desktop::WaylandOutputs::mode(output, flags, width, height);
        desktop::WaylandOutputs::scale(output, factor);
        QTEST(outputs.all().front().pixels, "pixels");
        QTEST(outputs.all().front().scale, "scale");
    }
};

QTEST_GUILESS_MAIN(TestDesktopReplies)
#include "tst_desktop_replies.moc"
