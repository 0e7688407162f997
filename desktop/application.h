#pragma once

// The game's application object: Qt's, with every event first offered to
// the guards that must see it before anything else does.

#include <QApplication>

namespace desktop {

class Application final : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace desktop
