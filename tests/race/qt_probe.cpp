// Must not compile: the race library has no Qt on its include path.
#include <QObject>
