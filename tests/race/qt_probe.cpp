// Builds only where Qt is on the include path.
#include <QObject>
