#pragma once

// Keys asked of the screen reader first, in order, each answered once.
//
// Qt 6.4's Linux accessibility bridge hands every key to the screen reader
// (the AT-SPI registry) before the window sees it, and keeps the keys in a
// queue that its answers take from the front. It waits 100 ms for each
// answer; when one is late it sends every queued key on, but the answers
// still to come go on taking from the queue: on a busy machine a later key
// is dropped where the screen reader kept one of its own commands, or
// delivered before it was asked about. A blind player's Tab or arrow key is
// lost, and the screen reader seems to fall silent.
//
// The game asks itself instead: each key is held until the screen reader
// has answered that key, or until a wait a desktop's own toolkit would not
// find long, and the keys go on in the order they were pressed. The bridge
// sees only keys already asked about, which it lets through.

class QEvent;
class QObject;

namespace desktop {

// For the application's notify(): true where `event`, a key from the window
// system, is now held for the screen reader's answer and must go no further.
// Without a screen reader listening, or where the platform has none of this
// kind, it holds nothing.
bool holdForScreenReader(QObject* receiver, QEvent* event);

} // namespace desktop
