#pragma once

// The game's one window. Its controls hold the whole race state; Form1 lends
// them to the race rules through race::Controls and wires the eight events
// to the race operations.

#include "controls.h"
#include "demand_timer.h"
#include "step_generator.h"

#include <QWidget>
#include <array>
#include <cstddef>

class QPushButton;
class QTimer;

namespace window {

class BuiltControls;
class CaptionLabel;
class CarPicture;
class NameBox;

class Form1 final : public QWidget, public race::Controls {
    Q_OBJECT
public:
    // `raceTimer`: the kind of timer that keeps the race tick's period
    // steady on this system.
    explicit Form1(race::StepGenerator steps = race::StepGenerator{}, QWidget* parent = nullptr,
                   Qt::TimerType raceTimer = Qt::CoarseTimer);
    ~Form1() override;

    // The client area at scale 1, which the window keeps.
    static QSize clientSize();

    // race::Controls, over the widgets.
    float carTop(int lane) const override;
    void setCarTop(int lane, float twips) override;
    void setRaceTimerEnabled(bool enabled) override;
    std::string statusCaption() const override;
    void setStatusCaption(std::string_view text) override;
    void setGreetingCaption(std::string_view text) override;
    std::string nameText(int lane) const override;
    void setNameText(int lane, std::string_view text) override;

    // The eight events.
    void command1Click();
    void command2Click();
    void nameBoxClick(int lane);
    void timer1Timer();
    void timer2Timer();

    QTimer* timer1() const { return timer1_; }
    DemandTimer* timer2() const { return timer2_; }

    // The control that takes the keyboard focus when the window opens.
    QWidget* firstInFocusOrder() const { return firstInFocusOrder_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void wire();
    // Timer2 is due while the status line lags what the announcer would write.
    void followAnnouncement();

    race::StepGenerator steps_;
    std::array<CarPicture*, 4> cars_{};
    std::array<NameBox*, 4> nameBoxes_{};
    CaptionLabel* status_ = nullptr;
    CaptionLabel* greeting_ = nullptr;
    QTimer* timer1_ = nullptr;
    DemandTimer* timer2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QWidget* firstInFocusOrder_ = nullptr;
};

} // namespace window
