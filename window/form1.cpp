#include "form1.h"

#include "accessibility.h"
#include "built_controls.h"
#include "caption_label.h"
#include "car_picture.h"
#include "control_table.h"
#include "demand_timer.h"
#include "focus_ring.h"
#include "fonts.h"
#include "lane_controls.h"
#include "name_box.h"
#include "operations.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>

namespace window {

namespace {

// The rows of the controls that show each lane, found when compiling.
struct LaneRows {
    std::size_t car;
    std::size_t nameBox;
    std::size_t nameLabel;
};
consteval std::array<LaneRows, kLaneControls.size()> laneRows() {
    std::array<LaneRows, kLaneControls.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LaneControls& lane = kLaneControls[i];
        rows[i] = {rowOf(lane.carPicture), rowOf(lane.nameBox), rowOf(lane.nameLabel)};
    }
    return rows;
}
constexpr auto kLaneRows = laneRows();
static_assert(std::ranges::all_of(kLaneRows,
                                  [](const LaneRows& lane) {
                                      return kControls[lane.car].kind == Kind::Picture &&
                                             kControls[lane.nameBox].kind == Kind::TextBox &&
                                             kControls[lane.nameLabel].kind == Kind::Label;
                                  }),
              "each lane shows a car picture, a name box and the name box's label");

} // namespace

Form1::Form1(race::StepGenerator steps, QWidget* parent, Qt::TimerType raceTimer)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      steps_(std::move(steps)) {
    build();
    timer1_->setTimerType(raceTimer);
    wire();
}

Form1::~Form1() = default;

QSize Form1::clientSize() {
    return {kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel};
}

void Form1::build() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setFixedSize(clientSize());
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(QRgb(kWindowBackground)));
    setPalette(background);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(QStringLiteral(":/assets/quorvane.ico")));
    carryMissingFaces();
    setFont(fontFor(kWindowFont, font()));

    const BuiltControls controls(*this);
    for (std::size_t i = 0; i < kLaneRows.size(); ++i) {
        cars_[i] = &controls.as<Kind::Picture>(kLaneRows[i].car);
        nameBoxes_[i] = &controls.as<Kind::TextBox>(kLaneRows[i].nameBox);
        controls.as<Kind::Label>(kLaneRows[i].nameLabel).setBuddy(nameBoxes_[i]);
    }
    status_ = &controls.at<rowOf("Label7")>();
    greeting_ = &controls.at<rowOf("Label9")>();
    timer1_ = &controls.at<rowOf("Timer1")>();
    timer2_ = &controls.at<rowOf("Timer2")>();
    command1_ = &controls.at<rowOf("Command1")>();
    command2_ = &controls.at<rowOf("Command2")>();
    firstInFocusOrder_ = &controls.firstInFocusOrder();
    exposeToAssistiveTechnology(*this, controls);
    new FocusRing(*this);
}

void Form1::wire() {
    connect(command1_, &QPushButton::clicked, this, &Form1::command1Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::command2Click);
    for (int lane = 1; lane <= race::kLaneCount; ++lane) {
        connect(nameBoxes_[static_cast<std::size_t>(lane - 1)], &NameBox::clicked, this,
                [this, lane] { nameBoxClick(lane); });
    }
    connect(timer1_, &QTimer::timeout, this, &Form1::timer1Timer);
    connect(timer2_, &DemandTimer::timeout, this, &Form1::timer2Timer);
}

void Form1::command1Click() {
    race::start(*this);
}
void Form1::command2Click() {
    race::reset(*this);
}
void Form1::nameBoxClick(int lane) {
    race::nameBoxClick(*this, lane);
}
void Form1::timer1Timer() {
    race::raceTick(*this, steps_);
}
void Form1::timer2Timer() {
    race::announcerTick(*this);
}

void Form1::closeEvent(QCloseEvent* event) {
    // A race in progress is simply abandoned.
    timer1_->stop();
    // Closing a widget only hides it by default, so a timer left running would go on calling the
    // race functions.
    timer2_->stop();
    event->accept();
}

float Form1::carTop(int lane) const {
    // Lane 4 is index 3. Lane 0 would wrap to a huge index, for which at() throws
    // std::out_of_range.
    return cars_.at(static_cast<std::size_t>(lane - 1))->topTwips();
}

void Form1::setCarTop(int lane, float twips) {
    cars_.at(static_cast<std::size_t>(lane - 1))->setTopTwips(twips);
    followAnnouncement();
}

void Form1::setRaceTimerEnabled(bool enabled) {
    // Enabling a running timer leaves its period as it is.
    if (!enabled) {
        timer1_->stop();
    } else if (!timer1_->isActive()) {
        // QTimer::start on a running timer would begin its interval afresh, putting off the next
        // tick.
        timer1_->start();
    }
}

std::string Form1::statusCaption() const {
    return status_->text().toStdString();
}

void Form1::setStatusCaption(std::string_view text) {
    status_->setCaption(QString::fromUtf8(text));
    followAnnouncement();
}

// The announcer reads the cars and the status line, and only the race tick and
// Reset write them: after every such write Timer2 is due exactly while the
// announcer has something to write, so a standing result, or a race that has
// not finished, never wakes the program for it.
void Form1::followAnnouncement() {
    timer2_->setDue(race::announcementDue(*this).has_value());
}

void Form1::setGreetingCaption(std::string_view text) {
    greeting_->setCaption(QString::fromUtf8(text));
}

std::string Form1::nameText(int lane) const {
    // toStdString gives UTF-8, the encoding qs reads, so a name survives being read and set again.
    return nameBoxes_.at(static_cast<std::size_t>(lane - 1))->text().toStdString();
}

void Form1::setNameText(int lane, std::string_view text) {
    nameBoxes_.at(static_cast<std::size_t>(lane - 1))->setText(QString::fromUtf8(text));
}

} // namespace window
