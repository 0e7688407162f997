#include "screen_reader_keys.h"

namespace desktop {

// Screen readers here are told of keys by the system itself.
bool holdForScreenReader(QObject*, QEvent*) {
    return false;
}

} // namespace desktop
