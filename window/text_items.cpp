#include "text_items.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace window {

namespace {

bool isLines(QAccessible::TextBoundaryType kind) {
    return kind == QAccessible::LineBoundary || kind == QAccessible::ParagraphBoundary;
}

// Where the items of `kind` meet, in UTF-16 units: 0, the inner edges in
// ascending order, and the length of a text that is not empty.
QList<qsizetype> edges(const QString& text, QAccessible::TextBoundaryType kind) {
    const qsizetype length = text.size();
    QList<qsizetype> at{0};
    if (isLines(kind)) {
        for (qsizetype lf = text.indexOf(QChar::LineFeed); lf >= 0 && lf + 1 < length;
             lf = text.indexOf(QChar::LineFeed, lf + 1)) {
            at.append(lf + 1);
        }
    } else if (kind != QAccessible::NoBoundary) {
        const auto type = kind == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        // Each step moves on by at least one unit, and -1 past the end ends
        // the walk (Qt 6.4's own walks go on there for good).
        for (qsizetype step = 0; step < length; ++step) {
            const qsizetype next = finder.toNextBoundary();
            if (next <= at.last() || next >= length) {
                break;
            }
            const bool edge = type == QTextBoundaryFinder::Grapheme ||
                              (finder.boundaryReasons() &
                               (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
            if (edge) {
                at.append(next);
            }
        }
    }
    if (length > 0) {
        at.append(length);
    }
    return at;
}

} // namespace

int charactersIn(const QString& text, qsizetype units) {
    int characters = 0;
    for (qsizetype i = 0; i < units && i < text.size(); ++i) {
        // The second half of a surrogate pair is no character of its own.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            ++characters;
        }
    }
    return characters;
}

qsizetype unitsBefore(const QString& text, int characters) {
    qsizetype i = 0;
    for (int seen = 0; seen < characters && i < text.size(); ++seen) {
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                 ? 2
                 : 1;
    }
    return i;
}

int characterCount(const QString& text) {
    return charactersIn(text, text.size());
}

QString characterSpan(const QString& text, int start, int end) {
    if (start < 0 || end < start) {
        return {};
    }
    const qsizetype from = unitsBefore(text, start);
    return text.mid(from, unitsBefore(text, end) - from);
}

TextItem textItem(const QString& text, int offset, QAccessible::TextBoundaryType kind,
                  Around where) {
    const int count = characterCount(text);
    if (offset == -1) {
        offset = count;
    }
    if (offset < 0 || offset > count) {
        return {};
    }
    const QList<qsizetype> at = edges(text, kind);
    const qsizetype n = at.size();
    auto item = [&](qsizetype first) {
        return TextItem{charactersIn(text, at[first]), charactersIn(text, at[first + 1])};
    };
    if (count == 0) {
        return where == Around::At ? TextItem{0, 0} : TextItem{};
    }

    // The caret after the last character stands on no character, and after
    // a final line break on the empty line that follows it.
    const bool noneAtEnd =
        kind == QAccessible::CharBoundary || (isLines(kind) && text.endsWith(QChar::LineFeed));
    if (offset == count && noneAtEnd) {
        if (where == Around::At) {
            return {count, count};
        }
        return where == Around::Before ? item(n - 2) : TextItem{};
    }

    // The item holding the offset: the last one at the end.
    const qsizetype units = unitsBefore(text, offset);
    qsizetype index = n - 2;
    while (index > 0 && at[index] > units) {
        --index;
    }
    switch (where) {
    case Around::At:
        return item(index);
    case Around::Before:
        return index > 0 ? item(index - 1) : TextItem{};
    case Around::After:
        return index + 2 < n ? item(index + 1) : TextItem{};
    }
    return {};
}

} // namespace window
