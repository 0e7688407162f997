#pragma once

// The controls of Form1, made from the control table, each handed out as the
// class its row's kind makes: a lookup names a row at compile time, so a
// name missing from the table or a kind other than the caller expects does
// not compile.

#include "control_table.h"

#include <QWidget>
#include <array>
#include <cstddef>

class QPushButton;
class QTimer;

namespace window {

class CaptionLabel;
class DemandTimer;
class CarPicture;
class FrameBox;
class HelpBox;
class LineControl;
class NameBox;

template <Kind K> struct ClassOf;
template <> struct ClassOf<Kind::TextBox> { using type = NameBox; };
template <> struct ClassOf<Kind::HelpTextBox> { using type = HelpBox; };
template <> struct ClassOf<Kind::Button> { using type = QPushButton; };
template <> struct ClassOf<Kind::Timer> { using type = QTimer; };
template <> struct ClassOf<Kind::DemandTimer> { using type = DemandTimer; };
template <> struct ClassOf<Kind::Frame> { using type = FrameBox; };
template <> struct ClassOf<Kind::Line> { using type = LineControl; };
template <> struct ClassOf<Kind::Label> { using type = CaptionLabel; };
template <> struct ClassOf<Kind::Picture> { using type = CarPicture; };

template <std::size_t Row> using ClassAt = typename ClassOf<kControls[Row].kind>::type;

class BuiltControls {
public:
    // Makes every control of the table on `form`, stacked and in focus order.
    explicit BuiltControls(QWidget& form);

    template <std::size_t Row> ClassAt<Row>& at() const {
        static_assert(Row < kControls.size());
        return *static_cast<ClassAt<Row>*>(objects_[Row]);
    }

    // The control of a row found when compiling, there checked to be of kind K.
    template <Kind K> typename ClassOf<K>::type& as(std::size_t row) const {
        Q_ASSERT(kControls.at(row).kind == K);
        return *static_cast<typename ClassOf<K>::type*>(objects_.at(row));
    }

    // The control that takes the focus first.
    QWidget& firstInFocusOrder() const { return *first_; }

private:
    std::array<QObject*, kControls.size()> objects_{};
    QWidget* first_ = nullptr;
};

} // namespace window
