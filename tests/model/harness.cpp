#include "harness.h"

#include "form1.h"
#include "lane_names.h"
#include "outside_contents.h"
#include "startup.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <stdexcept>

namespace model {

namespace {

// Real timers must never fire during a sequence: every firing is an event
// of the sequence.
constexpr int kNeverMs = 1'000'000'000;

const char* const kCars[] = {"Image1", "Image2", "Image3", "Image4"};

// Scrambles 64 bits with unsigned arithmetic that wraps by definition. Each step can be undone (a
// shift-xor or a multiplication by an odd number), so two different inputs never give the same
// output. SeededClock uses it to advance its state, runRandom to derive the event seed.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

QString quoted(const QString& text) {
    constexpr qsizetype kShown = 60;
    QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    QString out = QStringLiteral("\"");
    for (QChar c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QStringLiteral("\"");
    if (text.size() > kShown) {
        out += QStringLiteral(" (%1 chars)").arg(text.size());
    }
    return out;
}

// The box number comes from the distance to Box1, so Box3 gives 2 + 1 = 3. This needs the four box
// enumerators to stay consecutive and in lane order.
QString targetName(Target target) {
    switch (target) {
    case Target::Start:
        return QStringLiteral("Start Drag");
    case Target::Reset:
        return QStringLiteral("Reset Drag");
    case Target::Box1:
    case Target::Box2:
    case Target::Box3:
    case Target::Box4:
        return QStringLiteral("name box %1")
            .arg(static_cast<int>(target) - static_cast<int>(Target::Box1) + 1);
    case Target::Nothing:
        break;
    }
    return QStringLiteral("no handler");
}

Failure fail(int index, const QString& check, const QString& detail) {
    return Failure{index, check, detail};
}

// Names the players type, and pieces for pasting: scripts, marks, joiners,
// surrogate pairs and text that looks like markup.
const QString kTypedNames[] = {
    QStringLiteral("Ada"),    QStringLiteral("Bo"),        QStringLiteral("Cy"),
    QStringLiteral("Di"),     QString::fromUtf8("Émile"),  QString::fromUtf8("Zoë"),
    QString::fromUtf8("Åsa"), QString::fromUtf8("Jürgen"), QStringLiteral("O'Neil"),
    QStringLiteral("Li Na"),
};
// Each character must be a single UTF-16 unit, because randomEvent picks by index, and must lie in
// Latin-1, because typeText turns the character code into a key code.
const QString kTypedLetters =
    QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 -.éüßñ");
// Pieces are joined without a separator, so a lone combining mark can land on whatever came before
// it: "Ada" followed by U+0301 puts the accent on the last a.
const QString kPastePieces[] = {
    QStringLiteral("Ada"),
    QStringLiteral(" "),
    QString::fromUtf8("e\u0301"),
    QString::fromUtf8("\u0301"),
    QString::fromUtf8("שלום"),
    QString::fromUtf8("مرحبا"),
    QString::fromUtf8("😀"),
    QString::fromUtf8("👩\u200D💻"),
    QString::fromUtf8("\u200B"),
    QString::fromUtf8("\u200C"),
    QString::fromUtf8("\u200F"),
    QString::fromUtf8("\u202E"),
    QStringLiteral("<b>x</b>"),
    QStringLiteral("&amp;"),
    QStringLiteral("<img src=\"car.png\">"),
    QString::fromUtf8("中文"),
    QString::fromUtf8("ﷺ"),
};

template <typename T, std::size_t N> const T& pick(std::mt19937_64& rng, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Both ends are included, and low must not exceed high, or the distribution has no defined result.
int between(std::mt19937_64& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Picks a point at least 3 pixels in from each side. A rectangle with left 10 and width 20 spans
// 10 to 29, so x falls in 13 to 26. The rectangle must be more than 6 pixels wide and high, or the
// range passed to between is reversed.
QPoint inside(std::mt19937_64& rng, QRect rect) {
    // Clear of the edges, where a style may draw its frame.
    const QRect inner = rect.adjusted(3, 3, -3, -3);
    // The braces fix the order of evaluation, so x is drawn before y and a seed gives the same
    // points again.
    return {between(rng, inner.left(), inner.right()), between(rng, inner.top(), inner.bottom())};
}

// Draws points until one is clear of all six handler rectangles, each grown by 4 pixels so that a
// click near an edge can't be read differently by window and model. It ends only because the
// handlers leave free space within 0 to 494 by 0 to 594.
QPoint awayFromHandlers(std::mt19937_64& rng) {
    for (;;) {
        const QPoint point(between(rng, 0, 494), between(rng, 0, 594));
        bool clear = true;
        for (Target target : {Target::Start, Target::Reset, Target::Box1, Target::Box2,
                              Target::Box3, Target::Box4}) {
            if (RaceModel::rectOf(target).adjusted(-4, -4, 4, 4).contains(point)) {
                clear = false;
            }
        }
        if (clear) {
            return point;
        }
    }
}

// QTest's own typing knows ASCII only; letters beyond it come as the key a
// Latin-1 keyboard sends for them.
void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            // For Latin-1 letters Qt's key codes equal the code of the capital: é (U+00E9) becomes
            // U+00C9, which is Qt::Key_Eacute. The text argument still carries the original
            // letter, so the box receives é and not É.
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace

// An even state returns the previous reading; an odd one adds 0 to 19,999,999. The amount comes
// from the bits above the lowest eight, so it doesn't depend on the bit that made the choice.
// Readings never go back, and equal seeds give equal sequences.
std::uint64_t SeededClock::operator()() {
    state_ = mix(state_);
    // Half the readings repeat the last one; the others move on by up to 20 ms.
    if (state_ & 1u) {
        now_ += (state_ >> 8) % 20'000'000u;
    }
    return now_;
}

// Words an event for a failure report. A click stores only its point, so the handler named in
// brackets is worked out again through RaceModel::hit.
QString describe(const Event& event) {
    switch (event.action) {
    case Action::Click:
        return QStringLiteral("click at (%1, %2) [%3]")
            .arg(event.at.x())
            .arg(event.at.y())
            .arg(targetName(RaceModel::hit(event.at)));
    case Action::DragOut:
        return QStringLiteral("press at (%1, %2) in box %3, release outside it")
            .arg(event.at.x())
            .arg(event.at.y())
            .arg(event.lane);
    case Action::RightClick:
        return QStringLiteral("right click at (%1, %2) in box %3")
            .arg(event.at.x())
            .arg(event.at.y())
            .arg(event.lane);
    case Action::Type:
        return QStringLiteral("type %1 into box %2").arg(quoted(event.text)).arg(event.lane);
    case Action::Paste:
        return QStringLiteral("paste %1 into box %2").arg(quoted(event.text)).arg(event.lane);
    case Action::Backspace:
        return QStringLiteral("Backspace in box %1").arg(event.lane);
    case Action::Home:
        return QStringLiteral("Home in box %1").arg(event.lane);
    case Action::End:
        return QStringLiteral("End in box %1").arg(event.lane);
    case Action::TypeHelp:
        return QStringLiteral("type %1 into the help text").arg(quoted(event.text));
    case Action::PasteData:
    case Action::DropData: {
        const QString what =
            QString::fromLatin1(outside::contents()[static_cast<std::size_t>(event.content)].name);
        const QString where = event.lane == 0 ? QStringLiteral("the help text")
                                              : QStringLiteral("box %1").arg(event.lane);
        if (event.action == Action::PasteData) {
            return QStringLiteral("paste %1 into %2").arg(what, where);
        }
        return QStringLiteral("drop %1 at (%2, %3) on %4")
            .arg(what)
            .arg(event.at.x())
            .arg(event.at.y())
            .arg(where);
    }
    case Action::Timer1:
        return QStringLiteral("Timer1 fires");
    case Action::Timer2:
        return QStringLiteral("Timer2 fires");
    case Action::Paint:
        return QStringLiteral("repaint");
    }
    return {};
}

Session::Session(std::uint64_t seed, Fault fault)
    : model_(fault), modelSteps_(SeededClock(seed)),
      form_(std::make_unique<window::Form1>(race::StepGenerator(SeededClock(seed)))) {
    form_->timer1()->setInterval(kNeverMs);
    form_->timer2()->setInterval(kNeverMs);
    for (int i = 0; i < RaceModel::kLanes; ++i) {
        const auto k = static_cast<std::size_t>(i);
        cars_[k] = form_->findChild<QWidget*>(QLatin1String(kCars[i]));
        boxes_[k] = form_->findChild<QLineEdit*>(lanes::nameBox(int(i) + 1));
    }
    status_ = form_->findChild<QLabel*>(QStringLiteral("Label7"));
    greeting_ = form_->findChild<QLabel*>(QStringLiteral("Label9"));
    help_ = form_->findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
    app::showAtStartUp(*form_);
}

Session::~Session() = default;

// Takes a lane from 1 to 4. Lane 0 wraps to a huge index, at() throws std::out_of_range, and apply
// reports it as a failure because that is a std::logic_error.
QLineEdit* Session::box(int lane) const {
    return boxes_.at(static_cast<std::size_t>(lane - 1));
}

// Outside data into a name box goes into the model as the text it carries;
// into the help text it changes nothing of the race, and the help text gains
// exactly that text.
std::optional<Failure> Session::pasteOrDrop(const Event& event, int index, int& touchedLane) {
    const outside::Content& content =
        outside::contents().at(static_cast<std::size_t>(event.content));
    QWidget* widget = event.lane == 0 ? static_cast<QWidget*>(help_) : box(event.lane);
    QWidget* surface = event.lane == 0 ? help_->viewport() : widget;
    const QPoint at = surface->mapFrom(form_.get(), event.at);
    if (event.lane > 0 && box(event.lane)->hasSelectedText()) {
        return fail(index, QStringLiteral("harness"),
                    QStringLiteral("box %1 has a selection before a paste").arg(event.lane));
    }
    const QString before = event.lane == 0 ? help_->toPlainText() : box(event.lane)->text();
    int position =
        event.lane == 0 ? help_->textCursor().position() : box(event.lane)->cursorPosition();
    if (event.action == Action::PasteData) {
        if (content.make) {
            QGuiApplication::clipboard()->setMimeData(content.make());
        } else {
            QGuiApplication::clipboard()->clear();
        }
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    } else {
        position = event.lane == 0 ? help_->cursorForPosition(at).position()
                                   : box(event.lane)->cursorPositionAt(at);
        const std::unique_ptr<QMimeData> data(content.make ? content.make() : new QMimeData);
        outside::drop(surface, at, data.get());
    }
    if (event.lane > 0) {
        model_.insertText(event.lane, position, content.gained(true));
        touchedLane = event.lane;
        return std::nullopt;
    }
    QString expected = before;
    expected.insert(position, content.expected);
    if (help_->toPlainText() != expected || help_->isReadOnly()) {
        return fail(index, QStringLiteral("help text"),
                    QStringLiteral("expected %1, shows %2%3")
                        .arg(quoted(expected), quoted(help_->toPlainText()),
                             help_->isReadOnly() ? QStringLiteral(", read-only") : QString()));
    }
    return std::nullopt;
}

// Reads the window alone, never the model. applyAndCheck takes one snapshot before and one after
// an event, so that checkInvariants can judge the change between them.
Session::Seen Session::seen() const {
    Seen s;
    for (int lane = 1; lane <= RaceModel::kLanes; ++lane) {
        const auto k = static_cast<std::size_t>(lane - 1);
        s.top[k] = form_->carTop(lane);
        s.names[k] = boxes_[k]->text();
    }
    s.running = form_->timer1()->isActive();
    s.status = status_->text();
    s.greeting = greeting_->text();
    return s;
}

// Chooses an event that suits the current state but changes nothing itself; apply does that.
// Everything random comes from rng, so the order and number of draws are part of what a seed
// reproduces.
Event Session::randomEvent(std::mt19937_64& rng) const {
    enum Kind {
        Tick,
        Announce,
        Start,
        Reset,
        Box,
        Elsewhere,
        Type,
        Paste,
        Back,
        Home,
        End,
        Help,
        Paint,
        Drag,
        Right,
        OutsidePaste,
        OutsideDrop,
        kKinds
    };
    // While a race runs, mostly ticks, so that races reach the finish; in
    // between, the players set up names and start again.
    static constexpr int kRunning[kKinds] = {720, 120, 10, 1, 20, 10, 40, 10, 10,
                                             5,   5,   2,  5, 2,  2,  3,  3};
    // Columns follow the order of Kind, so a new kind needs a weight at the same place in both
    // tables. While running, ticks weigh 720 of 968, about 74 percent. While stopped, they weigh
    // 0, since Timer1 is off and a tick would do nothing.
    static constexpr int kStopped[kKinds] = {0,  250, 150, 80, 100, 60, 150, 60, 50,
                                             20, 20,  10,  20, 15,  15, 25,  25};
    const int* weights = model_.running ? kRunning : kStopped;
    std::discrete_distribution<int> kinds(weights, weights + kKinds);

    // Drawn for all kinds, even those that ignore it, and before the kind.
    const int lane = between(rng, 1, RaceModel::kLanes);
    const int kind = kinds(rng);
    switch (kind) {
    case Tick:
        return {Action::Timer1, {}, 0, {}};
    case Announce:
        return {Action::Timer2, {}, 0, {}};
    case Start:
        return {Action::Click, inside(rng, RaceModel::rectOf(Target::Start)), 0, {}};
    case Reset:
        return {Action::Click, inside(rng, RaceModel::rectOf(Target::Reset)), 0, {}};
    case Box: {
        const auto target = static_cast<Target>(static_cast<int>(Target::Box1) + lane - 1);
        return {Action::Click, inside(rng, RaceModel::rectOf(target)), 0, {}};
    }
    case Elsewhere:
        return {Action::Click, awayFromHandlers(rng), 0, {}};
    case Drag:
    case Right: {
        const auto target = static_cast<Target>(static_cast<int>(Target::Box1) + lane - 1);
        return {kind == Drag ? Action::DragOut : Action::RightClick,
                inside(rng, RaceModel::rectOf(target)),
                lane,
                {}};
    }
    case Type:
    case Help: {
        QString text;
        // Half the time a whole name, otherwise 1 to 8 single letters, so that edits are also
        // tested on text that is no name. The help text shares this; its lane is carried along
        // unused.
        if (rng() & 1u) {
            text = pick(rng, kTypedNames);
        } else {
            for (int n = between(rng, 1, 8); n > 0; --n) {
                text += kTypedLetters.at(between(rng, 0, int(kTypedLetters.size()) - 1));
            }
        }
        return {kind == Help ? Action::TypeHelp : Action::Type, {}, lane, text};
    }
    case Paste: {
        QString text;
        // Now and then a very long name.
        const int pieces = between(rng, 0, 199) == 0 ? between(rng, 500, 3000) : between(rng, 0, 6);
        // No pieces at all is a valid case and gives an empty paste. One paste in 200 joins 500 to
        // 3000 pieces, the others at most 6.
        for (int n = 0; n < pieces; ++n) {
            text += pick(rng, kPastePieces);
        }
        return {Action::Paste, {}, lane, text};
    }
    case OutsidePaste:
    case OutsideDrop: {
        // Lane 0 is the help text box.
        const int into = between(rng, 0, RaceModel::kLanes);
        const QRect rect =
            into == 0
                ? help_->geometry()
                : RaceModel::rectOf(static_cast<Target>(static_cast<int>(Target::Box1) + into - 1));
        const int content = between(rng, 0, int(outside::contents().size()) - 1);
        // Holds the index of the content, not its data, so the event can be replayed and described
        // later. The point matters only to a drop; a paste goes to the caret.
        return {kind == OutsidePaste ? Action::PasteData : Action::DropData,
                inside(rng, rect),
                into,
                {},
                content};
    }
    case Back:
        return {Action::Backspace, {}, lane, {}};
    case Home:
        return {Action::Home, {}, lane, {}};
    case End:
        return {Action::End, {}, lane, {}};
    case Paint:
        return {Action::Paint, {}, 0, {}};
    }
    // The distribution yields only the kinds handled above, so this serves just to return a value
    // on every path.
    return {Action::Timer2, {}, 0, {}};
}

// Turns a std::logic_error, including the std::out_of_range that at() throws, into a failure tied
// to this event, so that the sequence can still be reported. Other exceptions pass through.
std::optional<Failure> Session::apply(const Event& event, int index) {
    try {
        return applyAndCheck(event, index);
    } catch (const std::logic_error& error) {
        return fail(index, QStringLiteral("model"), QString::fromUtf8(error.what()));
    }
}

std::optional<Failure> Session::applyAndCheck(const Event& event, int index) {
    const Seen before = seen();
    const Situation situation = model_.situation();
    lastFired_ = (event.action != Action::Timer1 || form_->timer1()->isActive()) &&
                 (event.action != Action::Timer2 || form_->timer2()->isArmed());
    bool ticked = false;
    int touchedLane = 0;

    switch (event.action) {
    case Action::Click: {
        QWidget* target = form_->childAt(event.at);
        if (!target) {
            target = form_.get();
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form_.get(), event.at));
        const Target hit = RaceModel::hit(event.at);
        if (hit == Target::Start && situation == Situation::Finished) {
            ++stats.restarts;
        }
        if (hit == Target::Reset && situation == Situation::Running) {
            ++stats.resetsRunning;
        }
        model_.click(event.at);
        if (hit >= Target::Box1) {
            touchedLane = static_cast<int>(hit) - static_cast<int>(Target::Box1) + 1;
        }
        break;
    }
    case Action::DragOut:
    case Action::RightClick: {
        // Neither is a click: the box keeps its text, whatever the caret does.
        QLineEdit* edit = box(event.lane);
        const QPoint at = edit->mapFrom(form_.get(), event.at);
        if (event.action == Action::DragOut) {
            QTest::mousePress(edit, Qt::LeftButton, {}, at);
            QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(-20, at.y()));
        } else {
            QTest::mouseClick(edit, Qt::RightButton, {}, at);
        }
        break;
    }
    case Action::Type:
    case Action::Paste:
    case Action::Backspace: {
        QLineEdit* edit = box(event.lane);
        if (edit->hasSelectedText()) {
            return fail(index, QStringLiteral("harness"),
                        QStringLiteral("box %1 has a selection before typing").arg(event.lane));
        }
        const int caret = edit->cursorPosition();
        if (event.action == Action::Type) {
            typeText(edit, event.text);
            model_.insertText(event.lane, caret, event.text);
        } else if (event.action == Action::Paste) {
            QGuiApplication::clipboard()->setText(event.text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            model_.insertText(event.lane, caret, event.text);
        } else {
            QTest::keyClick(edit, Qt::Key_Backspace);
            model_.backspace(event.lane, caret);
        }
        touchedLane = event.lane;
        break;
    }
    case Action::Home:
        QTest::keyClick(box(event.lane), Qt::Key_Home);
        break;
    case Action::End:
        QTest::keyClick(box(event.lane), Qt::Key_End);
        break;
    case Action::TypeHelp:
        typeText(help_, event.text);
        break;
    case Action::PasteData:
    case Action::DropData:
        if (auto failure = pasteOrDrop(event, index, touchedLane)) {
            return failure;
        }
        break;
    case Action::Timer1:
        // Only an enabled timer fires.
        if (form_->timer1()->isActive()) {
            form_->timer1Timer();
            model_.raceTick([this] { return modelSteps_.reseedAndDraw(); });
            ticked = true;
        }
        break;
    case Action::Timer2:
        // It fires only while something is due; the model says when that is.
        if (form_->timer2()->isArmed()) {
            form_->timer2Timer();
            model_.announcerTick();
        }
        break;
    case Action::Paint:
        QCoreApplication::processEvents();
        form_->grab();
        break;
    }

    ++stats.events;
    const Seen after = seen();
    for (const QString& name : after.names) {
        stats.longestName = std::max<long long>(stats.longestName, name.size());
    }
    if (auto failure = compare(index, event)) {
        return failure;
    }
    if (touchedLane > 0) {
        const auto& name = model_.names[static_cast<std::size_t>(touchedLane - 1)];
        if (form_->nameText(touchedLane) != name.toStdString()) {
            return fail(index, QStringLiteral("name text"),
                        QStringLiteral("box %1 reads back differently through the race's "
                                       "interface")
                            .arg(touchedLane));
        }
    }
    return checkInvariants(index, event, before, after, ticked);
}

std::optional<Failure> Session::compare(int index, const Event&) const {
    for (int lane = 1; lane <= RaceModel::kLanes; ++lane) {
        const auto k = static_cast<std::size_t>(lane - 1);
        const int expected = model_.top[k];
        const float top = form_->carTop(lane);
        if (top != static_cast<float>(expected)) {
            return fail(index, QStringLiteral("car position"),
                        QStringLiteral("lane %1: expected %2, window has %3")
                            .arg(lane)
                            .arg(expected)
                            .arg(double(top)));
        }
        // The pixel above the position or the nearest one: either will do.
        const int above = expected / RaceModel::kTwipsPerPixel;
        const int nearest = (expected + RaceModel::kTwipsPerPixel / 2) / RaceModel::kTwipsPerPixel;
        if (cars_[k]->y() != above && cars_[k]->y() != nearest) {
            return fail(index, QStringLiteral("car on screen"),
                        QStringLiteral("lane %1 at %2 twips: expected y %3, picture at %4")
                            .arg(lane)
                            .arg(expected)
                            .arg(above)
                            .arg(cars_[k]->y()));
        }
        if (boxes_[k]->text() != model_.names[k]) {
            return fail(index, QStringLiteral("name box"),
                        QStringLiteral("box %1: expected %2, shows %3")
                            .arg(lane)
                            .arg(quoted(model_.names[k]), quoted(boxes_[k]->text())));
        }
    }
    if (form_->timer1()->isActive() != model_.running) {
        return fail(index, QStringLiteral("race running"),
                    QStringLiteral("expected Timer1 %1").arg(model_.running ? "on" : "off"));
    }
    if (!form_->timer2()->isActive()) {
        return fail(index, QStringLiteral("announcer"), QStringLiteral("Timer2 stopped"));
    }
    // The status line must show the leader within one announcer period, so a
    // firing is pending while it does not; and while it does, or nobody has
    // finished, nothing can change and the program must not wake for it.
    const int leader = model_.leader();
    const bool lags = leader > 0 && model_.status != RaceModel::winText(leader);
    if (form_->timer2()->isArmed() != lags) {
        return fail(
            index, QStringLiteral("announcer wakes only while the status lags"),
            QStringLiteral("Timer2 %1, status %2 with lane %3 leading")
                .arg(form_->timer2()->isArmed() ? "armed" : "not armed", quoted(model_.status))
                .arg(leader));
    }
    if (status_->text() != model_.status) {
        return fail(index, QStringLiteral("status line"),
                    QStringLiteral("expected %1, shows %2")
                        .arg(quoted(model_.status), quoted(status_->text())));
    }
    if (greeting_->text() != model_.greeting) {
        return fail(index, QStringLiteral("congratulation line"),
                    QStringLiteral("expected %1, shows %2")
                        .arg(quoted(model_.greeting), quoted(greeting_->text())));
    }
    return std::nullopt;
}

// What must hold of the window whatever the model says.
std::optional<Failure> Session::checkInvariants(int index, const Event& event, const Seen& before,
                                                const Seen& after, bool ticked) {
    const bool reset = event.action == Action::Click && RaceModel::hit(event.at) == Target::Reset;
    int leader = 0;
    int pastLine = 0;
    for (int lane = 1; lane <= RaceModel::kLanes; ++lane) {
        const auto k = static_cast<std::size_t>(lane - 1);
        const float top = after.top[k];
        if (top < 0.0f || top != std::floor(top)) {
            return fail(index, QStringLiteral("whole positions"),
                        QStringLiteral("lane %1 at %2").arg(lane).arg(double(top)));
        }
        const float step = top - before.top[k];
        // A reset must put each car at 0, a tick must move each one by 1 to 100, and no other
        // event may move a car. A second Start click, for example, must leave them all where they
        // are.
        const bool ok = reset    ? top == 0.0f
                        : ticked ? step >= 1.0f && step <= 100.0f
                                 : step == 0.0f;
        if (!ok) {
            return fail(index, QStringLiteral("car moves"),
                        QStringLiteral("lane %1 went from %2 to %3")
                            .arg(lane)
                            .arg(double(before.top[k]))
                            .arg(double(top)));
        }
        // Lanes run upwards, so the last one at or past the line stays in leader: with lanes 2 and
        // 4 past it, leader is 4 and pastLine is 2. A leader of 0 means no car has reached the
        // line.
        if (top >= float(RaceModel::kThreshold)) {
            leader = lane;
            ++pastLine;
        }
    }

    // After a tick the race runs exactly when no car has reached the line, so both stopping early
    // and running on are failures.
    if (ticked && after.running != (leader == 0)) {
        return fail(index, QStringLiteral("race stops at the line"),
                    QStringLiteral("Timer1 %1 with the highest lane past the line %2")
                        .arg(after.running ? "on" : "off")
                        .arg(leader));
    }
    const bool allAtStart =
        std::all_of(after.top.begin(), after.top.end(), [](float t) { return t == 0.0f; });
    // With no car at the line, a stopped race is only possible before the first tick or after a
    // reset, when all cars stand at 0.
    if (!after.running && !allAtStart && leader == 0) {
        return fail(index, QStringLiteral("situation"),
                    QStringLiteral("stopped with every car short of the line, not at the top"));
    }
    if (leader == 0 && after.status != RaceModel::stillRunning()) {
        return fail(index, QStringLiteral("status before a finish"),
                    QStringLiteral("shows %1").arg(quoted(after.status)));
    }

    // Timer1 was on, or the tick wouldn't have counted, and is now off: this tick ended the race.
    const bool finishingTick = ticked && !after.running;
    if (after.greeting != before.greeting && !finishingTick) {
        return fail(index, QStringLiteral("greeting written only at a finish"),
                    QStringLiteral("changed to %1").arg(quoted(after.greeting)));
    }
    // With the cars back at 0, any lane may win next, so the order rule below starts afresh.
    if (reset) {
        lastFinish_.reset();
    }
    if (finishingTick) {
        ++stats.finishes;
        if (pastLine >= 2) {
            ++stats.ties;
        }
        // Without a reset cars only move forward, so a lane past the line stays past it and the
        // highest such lane can't drop. After a win by lane 2, lane 2, 3 or 4 may win next, but
        // not lane 1.
        if (lastFinish_ && leader < lastFinish_->lane) {
            return fail(index, QStringLiteral("never a lower lane"),
                        QStringLiteral("lane %1 won before, now lane %2")
                            .arg(lastFinish_->lane)
                            .arg(leader));
        }
        // Keeps the name as it was at the finish. Editing the box afterwards doesn't alter the
        // greeting, so the announcer check below must compare with this copy and not with the
        // current box text.
        lastFinish_ = LastFinish{leader, after.names[static_cast<std::size_t>(leader - 1)]};
        if (after.greeting != RaceModel::greetingFor(lastFinish_->name)) {
            return fail(
                index, QStringLiteral("greeting names the winner"),
                QStringLiteral("lane %1 won, greeting %2").arg(leader).arg(quoted(after.greeting)));
        }
    }
    if (event.action == Action::Timer2 && leader > 0) {
        if (after.status != RaceModel::winText(leader)) {
            return fail(
                index, QStringLiteral("announcer names the leader"),
                QStringLiteral("lane %1 leads, status %2").arg(leader).arg(quoted(after.status)));
        }
        // The status names the leader by lane and the greeting by name; the stored finish links
        // the two and shows that they mean the same car.
        if (!lastFinish_ || lastFinish_->lane != leader ||
            after.greeting != RaceModel::greetingFor(lastFinish_->name)) {
            return fail(index, QStringLiteral("both lines name one lane"),
                        QStringLiteral("status %1, greeting %2")
                            .arg(quoted(after.status), quoted(after.greeting)));
        }
    }
    return std::nullopt;
}

Outcome runRandom(std::uint64_t seed, int length, Fault fault, Stats& stats) {
    Outcome outcome;
    Session session(seed, fault);
    // Events get a generator of their own, with a mixed seed, so drawing them doesn't use up
    // readings of the clocks that decide the car steps.
    std::mt19937_64 rng(mix(seed));
    outcome.events.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        outcome.events.push_back(session.randomEvent(rng));
        // The event is stored before it is applied, so after a failure the last entry in
        // outcome.events is the one that caused it.
        outcome.failure = session.apply(outcome.events.back(), i);
        if (outcome.failure) {
            break;
        }
    }
    // Reached after a failure as well, so a broken-off sequence still counts. The figures are
    // added to the caller's totals, except longestName, which is a maximum.
    stats.events += session.stats.events;
    stats.sequences += 1;
    stats.finishes += session.stats.finishes;
    stats.ties += session.stats.ties;
    stats.restarts += session.stats.restarts;
    stats.resetsRunning += session.stats.resetsRunning;
    stats.longestName = std::max(stats.longestName, session.stats.longestName);
    return outcome;
}

// Repeats recorded events against a new session; the same seed gives the same clocks and so the
// same car steps. fired may be null. Otherwise it gets one flag per event, false for a Timer1
// event that found the timer off. Events after a failure are not run and keep the initial true.
std::optional<Failure> replay(std::uint64_t seed, const std::vector<Event>& events, Fault fault,
                              std::vector<bool>* fired) {
    Session session(seed, fault);
    if (fired) {
        fired->assign(events.size(), true);
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        auto failure = session.apply(events[i], static_cast<int>(i));
        // Stored before the failure check, so the failing event gets its real flag too.
        if (fired) {
            (*fired)[i] = session.lastFired();
        }
        if (failure) {
            return failure;
        }
    }
    return std::nullopt;
}

} // namespace model
