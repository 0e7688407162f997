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
#include <utility>

namespace window {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
    setWindowTitle(qs(kTitle));
    setFixedSize(clientSize());
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(QRgb(kWindowBackground)));
    setPalette(background);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(QStringLiteral(":/assets/quorvane.ico")));
    carryMissingFaces();
    setFont(fontFor(kWindowFont, font()));

    const BuiltControls controls(*this);
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (takeLane<Index>(controls), ...);
    }
    (std::make_index_sequence<kLaneControls.size()>{});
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

template <std::size_t Index> void Form1::takeLane(const BuiltControls& controls) {
    constexpr const LaneControls& lane = kLaneControls[Index];
    cars_[Index] = &controls.at<rowOf(lane.carPicture)>();
    nameBoxes_[Index] = &controls.at<rowOf(lane.nameBox)>();
    controls.at<rowOf(lane.nameLabel)>().setBuddy(nameBoxes_[Index]);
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
    timer2_->stop();
    event->accept();
}

float Form1::carTop(int lane) const {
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
        timer1_->start();
    }
}

std::string Form1::statusCaption() const {
    return status_->text().toStdString();
}

void Form1::setStatusCaption(std::string_view text) {
    status_->setCaption(qs(text));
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
    greeting_->setCaption(qs(text));
}

std::string Form1::nameText(int lane) const {
    return nameBoxes_.at(static_cast<std::size_t>(lane - 1))->text().toStdString();
}

void Form1::setNameText(int lane, std::string_view text) {
    nameBoxes_.at(static_cast<std::size_t>(lane - 1))->setText(qs(text));
}

} // namespace window
