#include "form1.h"

#include "caption_label.h"
#include "car_picture.h"
#include "control_table.h"
#include "fonts.h"
#include "frame_box.h"
#include "help_box.h"
#include "lanes.h"
#include "line_control.h"
#include "name_box.h"
#include "operations.h"

#include <QCloseEvent>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace window {

namespace {

int px(int twips) {
    return twips / kTwipsPerPixel;
}

QColor colour(std::uint32_t rgb) {
    return QColor(QRgb(rgb));
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isWindowed(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::HelpTextBox || kind == Kind::Button ||
           kind == Kind::Frame;
}

bool takesFocus(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::HelpTextBox || kind == Kind::Button;
}

void setColour(QWidget* widget, QPalette::ColorRole role, std::uint32_t rgb) {
    if (rgb == kSystemColour) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(role, colour(rgb));
    widget->setPalette(palette);
}

QImage carImage(const ControlRow& row) {
    // The pictures are bitmaps. Saying so keeps the reader from loading every
    // image format plugin only to ask each whether it reads them.
    QImageReader reader(qs(row.picture), QByteArrayLiteral("bmp"));
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        image = QImage(px(row.w), px(row.h), QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    return image;
}

QWidget* makeLabel(const ControlRow& row, QWidget* parent) {
    auto* label = new CaptionLabel(parent);
    label->setCaption(qs(row.text));
    setColour(label, QPalette::WindowText, row.foreground);
    if (!(row.flags & Transparent)) {
        setColour(label, QPalette::Window, row.background);
        label->setAutoFillBackground(true);
    }
    if (row.flags & Centred) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    if (row.flags & Sunken) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

QWidget* makeHelpBox(const ControlRow& row, QWidget* parent) {
    auto* box = new HelpBox(parent);
    box->setPlainText(qs(row.text));
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as everywhere else in the window.
    box->setTabChangesFocus(true);
    setColour(box, QPalette::Text, row.foreground);
    return box;
}

QWidget* makeButton(const ControlRow& row, QWidget* parent) {
    auto* button = new QPushButton(qs(row.text), parent);
    // Neither button answers Enter or Escape on the window's behalf.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QWidget* makeFrame(const ControlRow& row, QWidget* parent) {
    auto* frame = new FrameBox(qs(row.text), parent);
    setColour(frame, QPalette::WindowText, row.foreground);
    setColour(frame, QPalette::Window, row.background);
    // On the window's own black no fill is needed.
    frame->setAutoFillBackground(row.background != kWindowBackground);
    return frame;
}

QWidget* makeLine(const ControlRow& row, QWidget* parent) {
    auto* line = new LineControl(colour(row.foreground), row.flags & Dashed, parent);
    line->setEnds(QPoint(px(row.x), px(row.y)), QPoint(px(row.w), px(row.h)));
    return line;
}

} // namespace

Form1::Form1(race::StepGenerator steps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      steps_(std::move(steps)) {
    build();
    wire();
}

Form1::~Form1() = default;

void Form1::build() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(kTitle));
    setFixedSize(px(kClientWidth), px(kClientHeight));
    setColour(this, QPalette::Window, kWindowBackground);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(QStringLiteral(":/assets/quorvane.ico")));

    QHash<QString, QWidget*> widgets;

    auto create = [&](const ControlRow& row) {
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::Label:
            widget = makeLabel(row, this);
            break;
        case Kind::Line:
            widget = makeLine(row, this);
            break;
        case Kind::Picture:
            widget = new CarPicture(carImage(row), px(row.x), this);
            break;
        case Kind::TextBox:
            widget = new NameBox(this);
            setColour(widget, QPalette::Base, row.background);
            break;
        case Kind::HelpTextBox:
            widget = makeHelpBox(row, this);
            break;
        case Kind::Button:
            widget = makeButton(row, this);
            break;
        case Kind::Frame:
            widget = makeFrame(row, this);
            break;
        case Kind::Timer: {
            auto* timer = new QTimer(this);
            timer->setObjectName(qs(row.name));
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(row.intervalMs);
            if (row.flags & Enabled) {
                timer->start();
            }
            return;
        }
        }
        widget->setObjectName(qs(row.name));
        if (row.kind != Kind::Line && row.kind != Kind::Picture) {
            widget->setGeometry(px(row.x), px(row.y), px(row.w), px(row.h));
        }
        widget->setFont(fontFor(row.font, font()));
        widgets.insert(widget->objectName(), widget);
    };

    // Later siblings stack above earlier ones: create bottom-most first, and
    // every windowed control above every drawn one.
    for (auto it = kControls.rbegin(); it != kControls.rend(); ++it) {
        if (!isWindowed(it->kind)) {
            create(*it);
        }
    }
    for (auto it = kControls.rbegin(); it != kControls.rend(); ++it) {
        if (isWindowed(it->kind)) {
            create(*it);
        }
    }

    std::vector<const ControlRow*> focusOrder;
    for (const ControlRow& row : kControls) {
        if (takesFocus(row.kind)) {
            focusOrder.push_back(&row);
        }
    }
    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i) {
        setTabOrder(widgets.value(qs(focusOrder[i - 1]->name)),
                    widgets.value(qs(focusOrder[i]->name)));
    }

    for (const race::Lane& lane : race::kLanes) {
        const auto index = static_cast<std::size_t>(lane.number - 1);
        cars_[index] = static_cast<CarPicture*>(widgets.value(qs(lane.carPicture)));
        cars_[index]->setAccessibleName(QStringLiteral("Lane %1 car").arg(lane.number));
        nameBoxes_[index] = static_cast<NameBox*>(widgets.value(qs(lane.nameBox)));
        static_cast<QLabel*>(widgets.value(qs(lane.nameLabel)))->setBuddy(nameBoxes_[index]);
    }
    status_ = static_cast<CaptionLabel*>(widgets.value(QStringLiteral("Label7")));
    greeting_ = static_cast<CaptionLabel*>(widgets.value(QStringLiteral("Label9")));
    timer1_ = findChild<QTimer*>(QStringLiteral("Timer1"));
    timer2_ = findChild<QTimer*>(QStringLiteral("Timer2"));
}

void Form1::wire() {
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &Form1::command1Click);
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &Form1::command2Click);
    for (int lane = 1; lane <= race::kLaneCount; ++lane) {
        connect(nameBoxes_[static_cast<std::size_t>(lane - 1)], &NameBox::clicked, this,
                [this, lane] { nameBoxClick(lane); });
    }
    connect(timer1_, &QTimer::timeout, this, &Form1::timer1Timer);
    connect(timer2_, &QTimer::timeout, this, &Form1::timer2Timer);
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
}

void Form1::setRaceTimerEnabled(bool enabled) {
    // Enabling a running timer leaves its period as it is.
    if (!enabled) {
        timer1_->stop();
    } else if (!timer1_->isActive()) {
        timer1_->start();
    }
}

void Form1::setStatusCaption(std::string_view text) {
    status_->setCaption(qs(text));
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
