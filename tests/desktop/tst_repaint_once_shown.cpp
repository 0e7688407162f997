// The one late repaint of a window that has just shown: whole, once the
// window is exposed, and harmless when the window goes first.

#include "repaint_once_shown.h"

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

QTEST_MAIN(TestRepaintOnceShown)
#include "tst_repaint_once_shown.moc"
