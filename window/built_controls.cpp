#include "built_controls.h"

#include "caption_label.h"
#include "car_picture.h"
#include "demand_timer.h"
#include "fonts.h"
#include "frame_box.h"
#include "help_box.h"
#include "line_control.h"
#include "name_box.h"

#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <type_traits>
#include <vector>

namespace window {

namespace {

Q_LOGGING_CATEGORY(controlsLog, "quorvane.controls", QtWarningMsg)

int px(int twips) {
    return twips / kTwipsPerPixel;
}

bool isWindowed(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::HelpTextBox || kind == Kind::Button ||
           kind == Kind::Frame;
}

// Frames are windowed but take no focus, so this list is shorter than the one in isWindowed.
bool takesFocus(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::HelpTextBox || kind == Kind::Button;
}

void setColour(QWidget* widget, QPalette::ColorRole role, std::uint32_t rgb) {
    // The marker value means no colour of its own: the widget's palette stays untouched and goes
    // on following the inherited one.
    if (rgb == kSystemColour) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(QRgb(rgb)));
    widget->setPalette(palette);
}

// What each kind makes; the compiler holds it to the class lookups hand out.
template <Kind K> QObject* made(typename ClassOf<K>::type* object) {
    return object;
}

QImage carImage(const ControlRow& row) {
    // Opened first: a reader handed a file that is not there warns of the
    // device, not of the picture.
    QFile file(QString::fromUtf8(row.picture));
    QImage image;
    QString why;
    if (file.open(QIODevice::ReadOnly)) {
        // The pictures are bitmaps. Saying so keeps the reader from loading
        // every image format plugin only to ask each whether it reads them.
        QImageReader reader(&file, QByteArrayLiteral("bmp"));
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
        why = reader.errorString();
    } else {
        why = file.errorString();
    }
    if (image.isNull()) {
        qCWarning(controlsLog).noquote()
            << "car picture" << file.fileName() << "not read:" << why << "- drawn black";
        image = QImage(px(row.w), px(row.h), QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    return image;
}

CaptionLabel* makeLabel(const ControlRow& row, QWidget* parent) {
    auto* label = new CaptionLabel(parent);
    label->setCaption(QString::fromUtf8(row.text));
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

NameBox* makeNameBox(const ControlRow& row, QWidget* parent) {
    auto* box = new NameBox(parent);
    setColour(box, QPalette::Text, row.foreground);
    setColour(box, QPalette::Base, row.background);
    return box;
}

HelpBox* makeHelpBox(const ControlRow& row, QWidget* parent) {
    auto* box = new HelpBox(parent);
    box->setPlainText(QString::fromUtf8(row.text));
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as everywhere else in the window.
    box->setTabChangesFocus(true);
    setColour(box, QPalette::Text, row.foreground);
    setColour(box, QPalette::Base, row.background);
    return box;
}

// A push button that Return and Enter press while it has the focus, as Space
// does. Qt's own way to that, autoDefault, makes the focused button the
// window's default button: screen readers name it so, and Qt's Windows style
// animates it without end. No button is a default button.
class PushButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

QPushButton* makeButton(const ControlRow& row, QWidget* parent) {
    auto* button = new PushButton(QString::fromUtf8(row.text), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

FrameBox* makeFrame(const ControlRow& row, QWidget* parent) {
    auto* frame = new FrameBox(QString::fromUtf8(row.text), parent);
    setColour(frame, QPalette::WindowText, row.foreground);
    setColour(frame, QPalette::Window, row.background);
    // On the window's own black no fill is needed.
    frame->setAutoFillBackground(row.background != kWindowBackground);
    return frame;
}

LineControl* makeLine(const ControlRow& row, QWidget* parent) {
    auto* line = new LineControl(QColor(QRgb(row.foreground)), row.flags & Dashed, parent);
    // For a line, w and h hold the second end point, not a size. This is why the constructor
    // leaves lines out of setGeometry.
    line->setEnds(QPoint(px(row.x), px(row.y)), QPoint(px(row.w), px(row.h)));
    return line;
}

template <class Timer> Timer* makeTimer(const ControlRow& row, QWidget* parent) {
    auto* timer = new Timer(parent);
    // The announcer needs its 10 ms, and below 20 ms Qt makes every timer a
    // precise one; the race tick's kind is Form1's caller's to say.
    if constexpr (!std::is_same_v<Timer, QTimer>) {
        timer->setTimerType(Qt::PreciseTimer);
    }
    timer->setInterval(row.intervalMs);
    if (row.flags & Enabled) {
        timer->start();
    }
    return timer;
}

QObject* make(const ControlRow& row, QWidget* form) {
    switch (row.kind) {
    case Kind::Label:
        return made<Kind::Label>(makeLabel(row, form));
    case Kind::Line:
        return made<Kind::Line>(makeLine(row, form));
    case Kind::Picture:
        return made<Kind::Picture>(new CarPicture(carImage(row), px(row.x), form));
    case Kind::TextBox:
        return made<Kind::TextBox>(makeNameBox(row, form));
    case Kind::HelpTextBox:
        return made<Kind::HelpTextBox>(makeHelpBox(row, form));
    case Kind::Button:
        return made<Kind::Button>(makeButton(row, form));
    case Kind::Frame:
        return made<Kind::Frame>(makeFrame(row, form));
    case Kind::Timer:
        return made<Kind::Timer>(makeTimer<QTimer>(row, form));
    case Kind::DemandTimer:
        return made<Kind::DemandTimer>(makeTimer<DemandTimer>(row, form));
    }
    return nullptr;
}

} // namespace

BuiltControls::BuiltControls(QWidget& form) {
    auto create = [&](std::size_t index) {
        const ControlRow& row = kControls[index];
        QObject* object = make(row, &form);
        object->setObjectName(QString::fromUtf8(row.name));
        objects_[index] = object;
        if (row.kind == Kind::Timer || row.kind == Kind::DemandTimer) {
            return;
        }
        auto* widget = static_cast<QWidget*>(object);
        if (row.kind != Kind::Line && row.kind != Kind::Picture) {
            widget->setGeometry(px(row.x), px(row.y), px(row.w), px(row.h));
        }
        widget->setFont(fontFor(row.font, form.font()));
    };

    // Later siblings stack above earlier ones: create bottom-most first, and
    // every windowed control above every drawn one.
    for (std::size_t i = kControls.size(); i-- > 0;) {
        if (!isWindowed(kControls[i].kind)) {
            create(i);
        }
    }
    for (std::size_t i = kControls.size(); i-- > 0;) {
        if (isWindowed(kControls[i].kind)) {
            create(i);
        }
    }

    std::vector<std::size_t> focusOrder;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (takesFocus(kControls[i].kind)) {
            focusOrder.push_back(i);
        }
    }
    std::sort(focusOrder.begin(), focusOrder.end(), [](std::size_t a, std::size_t b) {
        return kControls[a].tabIndex < kControls[b].tabIndex;
    });
    auto widgetAt = [&](std::size_t index) { return static_cast<QWidget*>(objects_[index]); };
    for (std::size_t i = 1; i < focusOrder.size(); ++i) {
        QWidget::setTabOrder(widgetAt(focusOrder[i - 1]), widgetAt(focusOrder[i]));
    }
    first_ = widgetAt(focusOrder.front());
}

} // namespace window
