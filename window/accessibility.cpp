#include "accessibility.h"

#include "built_controls.h"
#include "caption_label.h"
#include "car_picture.h"
#include "control_table.h"
#include "frame_box.h"
#include "help_box.h"
#include "lane_controls.h"
#include "name_box.h"
#include "name_box_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>

namespace window {

namespace {

// A control whose role differs from its class's carries it in this property;
// the factory below reads it.
constexpr char kRoleProperty[] = "quorvaneAccessibleRole";

// How long a greeting waits for the status line to follow it. The announcer
// names the winning lane at its next firing after the race tick that wrote
// the greeting; the two are said as one, so that the second does not cut the
// first off. A greeting with no new status line after it is said alone.
constexpr int kGreetingWaitMs = 1000;

// Said as Start and Reset take effect: nothing on the screen says so at once.
constexpr char kRaceStarted[] = "Race started";
constexpr char kCarsBack[] = "Cars back at the start";

// What the window is, said with its title as it opens.
constexpr char kWindowDescription[] =
    "A drag race for up to four players: type each player's name into a lane's box, then "
    "press Start Drag. Tab moves between the controls; Space or Return presses a button.";

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A notification inside the status bar, shown afresh with every new result.
// Screen readers speak a notification as it shows, wherever the focus is; a
// label whose text changes they pass over.
class Announcement final : public QAccessibleInterface {
public:
    explicit Announcement(QWidget* statusLine) : statusLine_(statusLine) {}

    void show(const QString& name, const QString& description) {
        name_ = name;
        description_ = description;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    bool isValid() const override { return !statusLine_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return statusLine_ ? statusLine_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(statusLine_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return name_;
        case QAccessible::Description:
            return description_;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QWidget* line = statusLine_.data();
        return line ? QRect(line->mapToGlobal(QPoint(0, 0)), line->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Not on the screen itself: the status bar's own text is what shows, and
    // a reading of the status bar reads that alone.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<QWidget> statusLine_;
    QString name_;
    QString description_;
};

// The status line: a status bar whose name is its text, labelled by the
// winner heading (the heading's buddy), with the announcement inside.
class StatusBar final : public QAccessibleWidget {
public:
    explicit StatusBar(QWidget* statusLine)
        : QAccessibleWidget(statusLine, QAccessible::StatusBar),
          announcement_(new Announcement(statusLine)),
          announcementId_(QAccessible::registerAccessibleInterface(announcement_)) {}
    ~StatusBar() override { QAccessible::deleteAccessibleInterface(announcementId_); }
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    Announcement& announcement() const { return *announcement_; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const CaptionLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? announcement_ : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == announcement_ ? 0 : -1;
    }

private:
    Announcement* announcement_;
    QAccessible::Id announcementId_;
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (auto* box = qobject_cast<NameBox*>(widget)) {
        return new NameBoxAccess(box);
    }
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) {
        return nullptr;
    }
    const auto as = static_cast<QAccessible::Role>(role.toInt());
    if (as == QAccessible::StatusBar) {
        return new StatusBar(widget);
    }
    return new QAccessibleWidget(widget, as);
}

// Setting a caption or a title while the window was built has had an
// interface made for the control already, by its class; one that `wanted`
// refuses is made anew, by the factory below.
template <typename Wanted> void remakeInterface(QWidget& widget, Wanted wanted) {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleFor);
        return true;
    }();
    (void)installed;
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made && !wanted(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void giveRole(QWidget& widget, QAccessible::Role role) {
    widget.setProperty(kRoleProperty, static_cast<int>(role));
    remakeInterface(widget, [role](QAccessibleInterface* made) { return made->role() == role; });
}

// On the screen the boxes stand in their frames; a screen reader finds them
// inside only as the frames' children. Their place on the screen stays.
void standInside(QWidget& control, FrameBox& frame) {
    const QPoint at = control.pos() - frame.pos();
    const bool shown = !control.isHidden();
    control.setParent(&frame);
    control.move(at);
    control.setVisible(shown);
}

// Says the status line whenever it settles on a new text, a result with the
// greeting that came before it; a new greeting that no new status line
// follows, alone. Within one event the lanes may write the status line one
// after another (the last writer stands): only what stands once the event is
// over is said, once.
//
// Start and Reset are said as they are pressed, after what they do, and with
// the status line where Reset changes it.
void announceChanges(CaptionLabel& status, CaptionLabel& greeting, QPushButton& start,
                     QPushButton& reset) {
    struct Said {
        QString status;
        QString greeting;
        QString pressed; // what Start or Reset did, not said yet
    };
    auto said = std::make_shared<Said>(Said{status.text(), greeting.text(), {}});
    auto* statusSettled = new QTimer(&status);
    statusSettled->setSingleShot(true);
    statusSettled->setInterval(0);
    auto* greetingAlone = new QTimer(&greeting);
    greetingAlone->setSingleShot(true);
    greetingAlone->setInterval(kGreetingWaitMs);
    auto say = [statusLine = &status](const QString& name, const QString& description) {
        if (auto* bar =
                dynamic_cast<StatusBar*>(QAccessible::queryAccessibleInterface(statusLine))) {
            bar->announcement().show(name, description);
        }
    };
    QObject::connect(&status, &CaptionLabel::captionChanged, statusSettled,
                     qOverload<>(&QTimer::start));
    QObject::connect(&greeting, &CaptionLabel::captionChanged, greetingAlone,
                     qOverload<>(&QTimer::start));
    for (auto [button, what] : {std::pair{&start, kRaceStarted}, std::pair{&reset, kCarsBack}}) {
        QObject::connect(button, &QPushButton::clicked, statusSettled,
                         [said, statusSettled, what = qs(what)] {
                             said->pressed = what;
                             statusSettled->start();
                         });
    }
    QObject::connect(statusSettled, &QTimer::timeout, &status,
                     [say, said, greetingAlone, &status, &greeting] {
                         const QString pressed = std::exchange(said->pressed, {});
                         if (status.text() == said->status) {
                             if (!pressed.isEmpty()) {
                                 say(pressed, {});
                             }
                             return;
                         }
                         said->status = status.text();
                         if (said->status == qs(race::kStillRunning)) {
                             say(said->status, pressed);
                             return;
                         }
                         greetingAlone->stop();
                         said->greeting = greeting.text();
                         say(said->status, said->greeting);
                     });
    QObject::connect(greetingAlone, &QTimer::timeout, &greeting, [say, said, &greeting] {
        if (greeting.text() != said->greeting) {
            said->greeting = greeting.text();
            say(said->greeting, {});
        }
    });
}

template <std::size_t Index> void exposeLane(const BuiltControls& controls, FrameBox& names) {
    constexpr const LaneControls& lane = kLaneControls[Index];
    NameBox& box = controls.at<rowOf(lane.nameBox)>();
    box.setAccessibleName(qs(lane.nameCaption));
    box.setAccessibleDescription(QStringLiteral("%1 lane, player name").arg(qs(lane.colourName)));
    remakeInterface(box, [](QAccessibleInterface* made) {
        return dynamic_cast<NameBoxAccess*>(made) != nullptr;
    });
    standInside(box, names);

    CarPicture& car = controls.at<rowOf(lane.carPicture)>();
    giveRole(car, QAccessible::Graphic);
    car.setAccessibleName(QStringLiteral("Lane %1 car").arg(lane.lane));
}

} // namespace

void exposeToAssistiveTechnology(QWidget& form, const BuiltControls& controls) {
    giveRole(form, QAccessible::Window);
    form.setAccessibleDescription(QString::fromUtf8(kWindowDescription));

    auto& names = controls.at<rowOf("Frame1")>();
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (exposeLane<Index>(controls, names), ...);
    }
    (std::make_index_sequence<kLaneControls.size()>{});

    // The help box, labelled by its frame "Help! File" as its name says.
    HelpBox& help = controls.at<rowOf("Text5")>();
    help.setAccessibleName(qs(kControls[rowOf("Frame2")].text));
    standInside(help, controls.at<rowOf("Frame2")>());

    CaptionLabel& status = controls.at<rowOf("Label7")>();
    giveRole(status, QAccessible::StatusBar);
    controls.at<rowOf("Label8")>().setBuddy(&status);
    announceChanges(status, controls.at<rowOf("Label9")>(), controls.at<rowOf("Command1")>(),
                    controls.at<rowOf("Command2")>());
}

} // namespace window
