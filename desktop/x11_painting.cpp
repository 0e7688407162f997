#include "x11_painting.h"

#include <QByteArray>
#include <QtGlobal>

namespace desktop {

void paintX11OverTheSocket() {
#ifdef QUORVANE_FREE_DESKTOP
    constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(kNoSharedMemory)) {
        qputenv(kNoSharedMemory, QByteArrayLiteral("1"));
    } else if (qgetenv(kNoSharedMemory) == "0") {
        qunsetenv(kNoSharedMemory);
    }
#endif
}

} // namespace desktop
