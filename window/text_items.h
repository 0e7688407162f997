#pragma once

// The pieces of a text that assistive technology asks for, a character, a
// word, a sentence or a line before, at or after an offset, counted in
// characters (code points), as AT-SPI counts them.
//
// Qt 6.4's own answers (QAccessibleTextInterface::textAtOffset, textBefore-
// Offset and textAfterOffset) walk a QTextBoundaryFinder in loops that never
// end when the finder runs off the end of the text: textAtOffset loops while
// toNextBoundary() returns -1, which it does at the end, so a screen reader
// asking for the word at the end of " Ann" freezes the program. These answers
// never use those loops; each walk here stops at the end of the text, so they
// stay right whether or not a later Qt mends its own.

#include <QAccessible>
#include <QString>

namespace window {

// An item of the text, offsets in characters; {-1, -1} where there is none.
struct TextItem {
    int start = -1;
    int end = -1;
    bool operator==(const TextItem&) const = default;
};

enum class Around { Before, At, After };

// The item of `kind` before, at or after `offset` in `text`. Offset -1 means
// the end of the text. The items of a kind cover the text end to end (words
// and the gaps between them, sentences, lines with their line breaks); at the
// end of the text the item at the offset is the last one, the one the caret
// stands after, except for a character, where there is none.
TextItem textItem(const QString& text, int offset, QAccessible::TextBoundaryType kind,
                  Around where);

// Characters (code points) in the first `units` UTF-16 units of `text`, and
// back: the UTF-16 index at which character `characters` starts.
int charactersIn(const QString& text, qsizetype units);
qsizetype unitsBefore(const QString& text, int characters);
int characterCount(const QString& text);

// The characters from `start` to `end` of `text`.
QString characterSpan(const QString& text, int start, int end);

} // namespace window
