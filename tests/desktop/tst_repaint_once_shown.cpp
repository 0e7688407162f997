// The one late repaint of a window that has just shown: whole, once the
// window is exposed, and harmless when the window goes first; waiting on X
// alone. Run offscreen and on an X server of its own.

#include "repaint_once_shown.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QtTest>

namespace {

// Counts its paints and keeps the last one's region.
class PaintCounter final : public QWidget {
public:
    PaintCounter() { resize(120, 80); }
    int paints = 0;
    QRegion last;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        last = event->region();
    }
};

} // namespace

class TestRepaintOnceShown : public QObject {
    Q_OBJECT

private slots:
    void repaintsWholeAfterExposed();
    void windowGoneFirstIsNoFault();
    void neededOn_data();
    void neededOn();
    void repaintsOnXAlone();
};

void TestRepaintOnceShown::repaintsWholeAfterExposed() {
    PaintCounter window;
    desktop::repaintOnceExposed(window, std::chrono::milliseconds(50));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.paints >= 1);
    const int first = window.paints;
    // Nothing else asks this window to paint: a later paint is the repaint.
    QTRY_VERIFY_WITH_TIMEOUT(window.paints > first, 20'000);
    QCOMPARE(window.last, QRegion(window.rect()));
}

void TestRepaintOnceShown::windowGoneFirstIsNoFault() {
    auto* window = new PaintCounter;
    desktop::repaintOnceExposed(*window, std::chrono::milliseconds(50));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPointer<QObject> guard = window->findChildren<QObject*>().value(0);
    QVERIFY(guard);
    delete window;
    // The repaint's timer went with the window: its helper is gone, and the
    // event loop, run past the moment, touches nothing freed (the sanitizer
    // build would say).
    QVERIFY(!guard);
    QTimer past;
    past.setSingleShot(true);
    past.start(100);
    QTRY_VERIFY(!past.isActive());
}

void TestRepaintOnceShown::neededOn_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("needed");
    QTest::newRow("X") << "xcb" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland, EGL") << "wayland-egl" << false;
    QTest::newRow("Windows") << "windows" << false;
    QTest::newRow("offscreen") << "offscreen" << false;
    QTest::newRow("minimal") << "minimal" << false;
}

void TestRepaintOnceShown::neededOn() {
    QFETCH(QString, platform);
    QFETCH(bool, needed);
    QCOMPARE(desktop::repaintsOnceShownOn(platform), needed);
}

// On the platform this runs on: on X the repaint waits for the window and
// comes whole; elsewhere nothing waits.
void TestRepaintOnceShown::repaintsOnXAlone() {
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    PaintCounter window;
    desktop::repaintOnceShown(window);
    const QPointer<QObject> repaint =
        window.findChildren<QObject*>(Qt::FindDirectChildrenOnly).value(0);
    if (!onX) {
        QVERIFY2(!repaint, qPrintable("a repaint waits on " + QGuiApplication::platformName()));
        return;
    }
    QVERIFY2(repaint, "no repaint waits on X");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.paints >= 1);
    const int first = window.paints;
    // The helper goes once it has asked for the paint.
    QTRY_VERIFY_WITH_TIMEOUT(!repaint, 20'000);
    QTRY_VERIFY2(window.paints > first, "no repaint came after the window was exposed");
    QCOMPARE(window.last, QRegion(window.rect()));
}

QTEST_MAIN(TestRepaintOnceShown)
#include "tst_repaint_once_shown.moc"
