#include "application.h"

#include "screen_reader_keys.h"

namespace desktop {

// Before the application's event filters, where the accessibility bridge
// takes its keys.
bool Application::notify(QObject* receiver, QEvent* event) {
    return holdForScreenReader(receiver, event) || QApplication::notify(receiver, event);
}

} // namespace desktop
