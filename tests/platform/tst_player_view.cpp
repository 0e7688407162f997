// player_view itself: the window, drawn in every state that matters, pasted
// into made-up screenshots, and the command's verdicts on them. A checker
// that passed a window that looks wrong would let every platform test pass.

#include "form1.h"
#include "player_view.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using window::Form1;

namespace {

// Outcome of one run of the command. The status stays -1 when the run gave none. The tests expect
// 0, 1 or 2, so such a run fails them instead of passing for a verdict.
struct Verdict {
    int status = -1;
    QString out, err;
};

// Runs the command to its end and collects what it wrote. A program that cannot be started, or
// that has not ended within 60 seconds, gives the default Verdict with both texts empty; a run
// still going is then killed when `process` is destroyed. Output is read only after the end, so
// the texts are complete.
Verdict playerView(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(PLAYER_VIEW), arguments);
    if (!process.waitForFinished(60000)) {
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class TestPlayerView : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Made anew by init() before every test and every data row, so car places, captions and fonts
    // set by one do not reach the next.
    std::unique_ptr<Form1> form;

    // The window as a desktop would show it: on a blue-grey screen of
    // `screen` pixels, framed, its client area at `origin`.
    QString screenshot(QSize screen, QPoint origin) {
        QImage shot(screen, QImage::Format_RGB32);
        shot.fill(QColor(0x33, 0x66, 0x99));
        QPainter painter(&shot);
        // The frame takes 4 pixels at the left, right and bottom and 28 at the top: the rectangle
        // starts at origin - (4, 28) and is 4 + 4 wider and 28 + 4 higher than the client area. It
        // is drawn first, so that the window covers its middle. Parts beyond the screen are
        // clipped, which is what the rows at 0,0 and at the right edge rely on.
        painter.fillRect(QRect(origin - QPoint(4, 28), QSize(495 + 8, 595 + 32)),
                         QColor(0xDD, 0xDD, 0xDD));
        // grab() renders the form without its being shown, so it takes the state the test has set
        // so far; changes made later need a new screenshot.
        painter.drawImage(origin, form->grab().toImage());
        painter.end();
        // Every call writes the same file. A path returned earlier then leads to the new picture,
        // so run the command on one screenshot before making the next.
        const QString path = dir.filePath(QStringLiteral("shot.png"));
        shot.save(path);
        return path;
    }

    // The origin as the command takes it, two arguments x and y. Joined by a space it is also the
    // line that `locate` prints.
    static QStringList at(QPoint origin) {
        return {QString::number(origin.x()), QString::number(origin.y())};
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        form = std::make_unique<Form1>();
        form->timer2()->stop(); // the captions stay as each test writes them
    }
    void cleanup() {
        form.reset();
        QApplication::setFont(QFont());
    }

    void locatesTheWindowAnywhere_data();
    void locatesTheWindowAnywhere();
    void locateNamesWhatDiffers();
    void checkTellsWaitingFromRunning();
    void finishedReadsTheRace_data();
    void finishedReadsTheRace();
    void carTornByAStaleRepaintIsNotWhole();
    void readsAnotherRenderersGlyphs_data();
    void readsAnotherRenderersGlyphs();
    void pointsAreTheClickPlaces();
    void facesTellSansFromSerif_data();
    void facesTellSansFromSerif();
};

void TestPlayerView::locatesTheWindowAnywhere_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("status");
    // The middle of the screen, rounded down: (1024 - 495) / 2 = 264 and (768 - 595) / 2 = 86.
    QTest::newRow("centred") << QSize(1024, 768) << QPoint(264, 86) << 0;
    // The screen is just the size of the client area, so 0,0 is the one place that a search can
    // try, and the frame is clipped away.
    QTest::newRow("filling the screen") << QSize(495, 595) << QPoint(0, 0) << 0;
    // The client area ends at 1420 + 495 = 1915 and 480 + 595 = 1075, five pixels short of both
    // edges, so a search that stops early misses it.
    QTest::newRow("near a large screen's corner") << QSize(1920, 1080) << QPoint(1420, 480) << 0;
    QTest::newRow("odd place under a frame") << QSize(1024, 768) << QPoint(13, 151) << 0;
    // 700 + 495 = 1195 is beyond the 1024 columns. The window is cut off at the right, and no
    // place where it fits whole matches.
    QTest::newRow("partly off the screen") << QSize(1024, 768) << QPoint(700, 86) << 1;
}

void TestPlayerView::locatesTheWindowAnywhere() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, origin);
    QFETCH(int, status);

    const Verdict found = playerView({QStringLiteral("locate"), screenshot(screen, origin)});
    QCOMPARE(found.status, status);
    if (status == 0) {
        QCOMPARE(found.out.trimmed(), at(origin).join(QLatin1Char(' ')));
    } else {
        QVERIFY2(found.err.contains(QStringLiteral("no game window")), qPrintable(found.err));
    }
}

// A window that shows one thing wrong is not the game's, and the message
// says what is wrong.
void TestPlayerView::locateNamesWhatDiffers() {
    const QString path = screenshot(QSize(1024, 768), QPoint(264, 86));
    QImage shot(path);
    QPainter painter(&shot);
    // Covers columns 306 to 475 and rows 242 to 261 of the client area. Of the points in kAlways
    // only lane 2's, at 470,252, lies there, so the true place has a single mismatch and must be
    // reported as the nearest.
    painter.fillRect(QRect(264 + 306, 86 + 242, 170, 20), Qt::blue);
    painter.end();
    shot.save(path);

    const Verdict found = playerView({QStringLiteral("locate"), path});
    QCOMPARE(found.status, 1);
    QVERIFY2(found.err.contains(QStringLiteral("nearest place 264,86")), qPrintable(found.err));
    QVERIFY2(found.err.contains(QStringLiteral("lane 2 name box at 470,252: expected #FF8000, "
                                               "seen #0000FF")),
             qPrintable(found.err));
}

// One form taken through three states: untouched, with one car moved, and with the car back but
// both lines written. Each state changes only what its message is about.
void TestPlayerView::checkTellsWaitingFromRunning() {
    const QPoint origin(100, 50);
    Verdict seen = playerView({QStringLiteral("check"), screenshot(QSize(800, 700), origin)});
    QVERIFY2(seen.status == 0, qPrintable(seen.err));

    // Tops are in twips: 450 / 15 = 30, the row that the message must name.
    form->setCarTop(3, 450.f);
    // Here the origin is given as arguments; the other two calls leave the command to find the
    // window itself.
    seen = playerView(QStringList{QStringLiteral("check"), screenshot(QSize(800, 700), origin)} +
                      at(origin));
    QCOMPARE(seen.status, 1);
    QVERIFY2(seen.err.contains(QStringLiteral("lane 3's car is not at the start: best fit row 30")),
             qPrintable(seen.err));

    // The car goes back first, so that the refusal below can come only from the two lines. Both
    // must be named in one run.
    form->setCarTop(3, 0.f);
    form->setStatusCaption("LANE 3 WINS");
    form->setGreetingCaption("Congradulations Cy");
    seen = playerView({QStringLiteral("check"), screenshot(QSize(800, 700), origin)});
    QCOMPARE(seen.status, 1);
    QVERIFY2(seen.err.contains(QStringLiteral("the status line reads \"LANE 3 WINS\"")),
             qPrintable(seen.err));
    QVERIFY2(seen.err.contains(QStringLiteral("the congratulation line is not empty")),
             qPrintable(seen.err));
}

// Cars where a race may leave them, the two lines as the window shows them,
// and what player_view makes of it.
void TestPlayerView::finishedReadsTheRace_data() {
    QTest::addColumn<QList<float>>("tops");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("says");

    // Lane 1 is at row 7560 / 15 = 504, just finished. Lane 4 at 7559 is at 503.9 and must not
    // count, although it is less than a pixel short.
    const QList<float> lane1{7560.f, 7000.f, 7100.f, 7559.f};
    QTest::newRow("lane 1 at the threshold, lane 4 a twip short")
        << lane1 << "LANE 1 WINS"
        << "Congradulations Ada" << 0 << "lane 1 wins";
    QTest::newRow("lane 2") << QList<float>{7400.f, 7655.f, 7100.f, 6000.f} << "LANE 2 WINS"
                            << "Congradulations Bo" << 0 << "lane 2 wins";
    // Lanes 1 and 3 have both finished, and lane 1 is further down (7600 against 7560), yet lane 3
    // must win: the higher lane number decides, not the distance.
    QTest::newRow("lane 3 ahead of a finished lane 1")
        << QList<float>{7600.f, 7000.f, 7560.f, 7500.f} << "LANE 3 WINS"
        << "Congradulations Cyd" << 0 << "lane 3 wins";
    // All four are past 7560 and lane 4 is the least far, which again leaves the lane number to
    // decide.
    QTest::newRow("four at once: lane 4")
        << QList<float>{7659.f, 7600.f, 7620.f, 7560.f} << "LANE 4 WINS"
        << "Congradulations Dee" << 0 << "lane 4 wins";
    QTest::newRow("status naming a lower lane")
        << lane1 << "LANE 4 WINS"
        << "Congradulations Ada" << 1 << "lane 1's car won, but the status line reads";
    QTest::newRow("status still running")
        << lane1 << "RACE IS STILL RUNNING"
        << "Congradulations Ada" << 1 << "lane 1's car won, but the status line reads";
    QTest::newRow("greeting for another player")
        << lane1 << "LANE 1 WINS"
        << "Congradulations Dee" << 1 << "lane 1's car won, but the congratulation line reads";
    QTest::newRow("no greeting") << lane1 << "LANE 1 WINS"
                                 << "" << 1 << "the congratulation line reads nothing";
    // The nearest cars stand at 7559, and 7545 is exactly row 503. The lines claim a win, but the
    // cars alone must settle that there is none.
    QTest::newRow("no car at the finish")
        << QList<float>{7559.f, 7545.f, 7000.f, 7559.f} << "LANE 1 WINS"
        << "Congradulations Ada" << 1 << "no car has reached the finish";
}

void TestPlayerView::finishedReadsTheRace() {
    QFETCH(QList<float>, tops);
    QFETCH(QString, status);
    QFETCH(QString, greeting);
    QFETCH(int, exitStatus);
    QFETCH(QString, says);

    const QStringList names{"Ada", "Bo", "Cyd", "Dee"};
    // Lanes count from 1 and the lists from 0, hence lane - 1.
    for (int lane = 1; lane <= 4; ++lane) {
        form->setCarTop(lane, tops[lane - 1]);
        form->setNameText(lane, names[lane - 1].toStdString());
    }
    form->setStatusCaption(status.toStdString());
    form->setGreetingCaption(greeting.toStdString());

    const QPoint origin(201, 97);
    // The names go to the command in lane order, the same ones as in the name boxes, so it can
    // tell whose greeting belongs to the winner. The origin is not passed on.
    const Verdict seen = playerView(
        QStringList{QStringLiteral("finished"), screenshot(QSize(1024, 768), origin)} + names);
    QCOMPARE(seen.status, exitStatus);
    // A win is announced on standard output, a refusal on standard error; looking in the right one
    // also checks that they are not mixed up.
    QVERIFY2((exitStatus == 0 ? seen.out : seen.err).contains(says),
             qPrintable(seen.out + seen.err));
}

// A repaint that reached the screen only in part: the car's upper half
// left as the black track it covered. However lenient the look is for
// scaled screens, that car is not drawn whole.
void TestPlayerView::carTornByAStaleRepaintIsNotWhole() {
    const QStringList names{"Ada", "Bo", "Cyd", "Dee"};
    const QList<float> tops{7560.f, 7000.f, 7100.f, 7559.f};
    for (int lane = 1; lane <= 4; ++lane) {
        form->setCarTop(lane, tops[lane - 1]);
        form->setNameText(lane, names[lane - 1].toStdString());
    }
    form->setStatusCaption("LANE 1 WINS");
    form->setGreetingCaption("Congradulations Ada");
    const QPoint origin(201, 97);
    const QString path = screenshot(QSize(1024, 768), origin);
    QImage shot(path);
    const QRect car = form->findChild<QWidget*>(QStringLiteral("Image2"))->geometry();
    QPainter painter(&shot);
    painter.fillRect(QRect(origin + car.topLeft(), QSize(car.width(), car.height() / 2)),
                     Qt::black);
    painter.end();
    QVERIFY(shot.save(path));

    const Verdict seen = playerView(QStringList{QStringLiteral("finished"), path} + names);
    QCOMPARE(seen.status, 1);
    QVERIFY2(seen.err.contains(QStringLiteral("lane 2's car is nowhere whole")),
             qPrintable(seen.err));
}

// The two lines as another renderer draws them (Windows hints glyphs fully
// and, at some sizes, does not smooth them; Wine's own renderer spaces them
// its own way), a pixel or so off where player_view draws its candidates.
// The candidates differ in one glyph or a short name only, which is where
// a reading must decide, and still be refused when it names another lane.
void TestPlayerView::readsAnotherRenderersGlyphs_data() {
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<int>("hinting");    // QFont::HintingPreference
    QTest::addColumn<double>("spacing"); // pixels added after every glyph
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("says");

    // Held as int because a row's values must have exactly the type of their column, and the enum
    // would not match.
    const int full = QFont::PreferFullHinting;
    const int none = QFont::PreferNoHinting;
    const QString status = QStringLiteral("LANE 3 WINS");
    const QString greeting = QStringLiteral("Congradulations Cyd");
    const QString read = QStringLiteral("lane 3 wins");
    QTest::newRow("unsmoothed, fully hinted")
        << false << full << 0.0 << QPoint(0, 0) << status << greeting << 0 << read;
    QTest::newRow("unsmoothed, fully hinted, a pixel right and down")
        << false << full << 0.0 << QPoint(1, 1) << status << greeting << 0 << read;
    QTest::newRow("smoothed, unhinted, a pixel left")
        << true << none << 0.0 << QPoint(-1, 0) << status << greeting << 0 << read;
    QTest::newRow("unsmoothed, unhinted, a pixel up")
        << false << none << 0.0 << QPoint(0, -1) << status << greeting << 0 << read;
    // The spacing adds up along the line: 19 glyphs of the greeting grow it by about 1.9 pixels,
    // 11 of the status by 1.1. No single shift then fits every glyph.
    QTest::newRow("fully hinted, spaced a tenth of a pixel wider")
        << true << full << 0.1 << QPoint(0, 0) << status << greeting << 0 << read;
    QTest::newRow("unsmoothed, status naming the lane before")
        << false << full << 0.0 << QPoint(1, 1) << "LANE 2 WINS" << greeting << 1
        << "lane 3's car won, but the status line reads \"LANE 2 WINS\"";
    QTest::newRow("unsmoothed, status naming the lane after")
        << false << none << 0.0 << QPoint(0, 0) << "LANE 4 WINS" << greeting << 1
        << "lane 3's car won, but the status line reads \"LANE 4 WINS\"";
    QTest::newRow("unsmoothed, greeting for lane 2's player")
        << false << full << 0.0 << QPoint(1, 1) << status << "Congradulations Bo" << 1
        << "the congratulation line reads \"Congradulations Bo\"";
    QTest::newRow("spaced wider, greeting for lane 4's player")
        << true << full << 0.1 << QPoint(-1, 0) << status << "Congradulations Dee" << 1
        << "the congratulation line reads \"Congradulations Dee\"";
}

void TestPlayerView::readsAnotherRenderersGlyphs() {
    QFETCH(bool, smooth);
    QFETCH(int, hinting);
    QFETCH(double, spacing);
    QFETCH(QPoint, shift);
    QFETCH(QString, status);
    QFETCH(QString, greeting);
    QFETCH(int, exitStatus);
    QFETCH(QString, says);

    const QStringList names{"Ada", "Bo", "Cyd", "Dee"};
    // Only lane 3 is past 7560, so each row's expected winner is lane 3, whatever its lines say.
    const QList<float> tops{7400.f, 7500.f, 7600.f, 7000.f};
    for (int lane = 1; lane <= 4; ++lane) {
        form->setCarTop(lane, tops[lane - 1]);
        form->setNameText(lane, names[lane - 1].toStdString());
    }
    form->setStatusCaption(status.toStdString());
    form->setGreetingCaption(greeting.toStdString());
    // The status line and the congratulation line.
    for (const char* name : {"Label7", "Label9"}) {
        QLabel* label = form->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label, name);
        // Starts from the label's own font, so face, size and weight stay and only the drawing of
        // the glyphs changes.
        QFont font = label->font();
        font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
        font.setHintingPreference(QFont::HintingPreference(hinting));
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        // The margins below push the text inside the label. For a shift of 1,1 the left margin is
        // 2, which moves the centre by 1, and the top margin is 1, which moves text at the top
        // edge by the full 1. A shift of -1 sideways puts the 2 on the right.
        label->setFont(font);
        // Centred text moves by half of what the left side gives up.
        label->setContentsMargins(std::max(0, 2 * shift.x()), std::max(0, shift.y()),
                                  std::max(0, -2 * shift.x()), 0);
        // A margin cannot lift text above the label's top edge, so the whole label moves up. The
        // status background still covers its point at 214,66, and the window can still be found.
        if (shift.y() < 0) {
            label->move(label->pos() + QPoint(0, shift.y()));
        }
    }

    const QPoint origin(201, 97);
    const Verdict seen = playerView(
        QStringList{QStringLiteral("finished"), screenshot(QSize(1024, 768), origin)} + names);
    // Not QCOMPARE, which would show two numbers only; this way a failure prints what the command
    // read.
    QVERIFY2(seen.status == exitStatus, qPrintable(seen.out + seen.err));
    QVERIFY2((exitStatus == 0 ? seen.out : seen.err).contains(says),
             qPrintable(seen.out + seen.err));
}

void TestPlayerView::pointsAreTheClickPlaces() {
    const Verdict list = playerView({QStringLiteral("points")});
    QCOMPARE(list.status, 0);
    QVERIFY(list.out.contains(QStringLiteral("start 300 144\n")));
    QCOMPARE(list.out.count(QLatin1Char('\n')), qsizetype(playerview::kClicks.size()));
    // Every point lies on its control.
    const std::pair<const char*, const char*> controls[] = {
        {"start", "Command1"}, {"reset", "Command2"}, {"name1", "text1"}, {"name2", "Text2"},
        {"name3", "Text3"},    {"name4", "Text4"},    {"help", "Text5"}};
    QCOMPARE(std::size(controls), playerview::kClicks.size());
    for (const auto& [name, control] : controls) {
        const auto click = std::find_if(playerview::kClicks.begin(), playerview::kClicks.end(),
                                        [&](const auto& c) { return c.name == name; });
        QVERIFY2(click != playerview::kClicks.end(), name);
        QWidget* widget = form->findChild<QWidget*>(QLatin1String(control));
        QVERIFY2(widget, control);
        const QRect onForm(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(onForm.contains(QPoint(click->at.x, click->at.y)), name);
    }
    const Verdict moved = playerView({QStringLiteral("point"), QStringLiteral("reset"),
                                      QStringLiteral("10"), QStringLiteral("20")});
    QCOMPARE(moved.out, QStringLiteral("414 164\n"));
    QCOMPARE(playerView({QStringLiteral("point"), QStringLiteral("nowhere")}).status, 2);
}

// The window built on a desktop font of each kind, names typed: only a sans
// face passes, as a player on Windows must see the window's own font.
void TestPlayerView::facesTellSansFromSerif_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("status");
    QTest::newRow("Liberation Sans") << "Liberation Sans" << 0;
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << 0;
    QTest::newRow("Liberation Serif") << "Liberation Serif" << 1;
    QTest::newRow("DejaVu Serif") << "DejaVu Serif" << 1;
}

void TestPlayerView::facesTellSansFromSerif() {
    QFETCH(QString, family);
    QFETCH(int, status);
    if (!QFontDatabase::hasFamily(family)) {
        QSKIP("that face is not installed");
    }
    QFont desktop(family);
    desktop.setPixelSize(12);
    QApplication::setFont(desktop);
    form = std::make_unique<Form1>();
    form->timer2()->stop();
    const QStringList names{"Ada", "Bo", "Cyd", "Dee"};
    const char* const boxes[] = {"text1", "Text2", "Text3", "Text4"};
    for (int lane = 1; lane <= 4; ++lane) {
        auto* line = form->findChild<QLineEdit*>(QString::fromLatin1(boxes[lane - 1]));
        QVERIFY(line);
        line->setText(names[lane - 1]);
        line->setCursorPosition(0);
    }
    const QPoint origin(264, 86);
    const Verdict read =
        playerView(QStringList{QStringLiteral("faces"), screenshot(QSize(1024, 768), origin)} +
                   names + at(origin));
    QVERIFY2(read.status == status, qPrintable(read.out + read.err));
    if (status != 0) {
        QVERIFY2(read.err.contains(QStringLiteral("sans")), qPrintable(read.err));
    }
}

QTEST_MAIN(TestPlayerView)
#include "tst_player_view.moc"
