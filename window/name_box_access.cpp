#include "name_box_access.h"

#include "name_box.h"
#include "outside_text.h"
#include "text_items.h"

#include <QLabel>
#include <QTextLayout>

namespace window {

namespace {

QString rgb(const QColor& colour) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

NameBoxAccess::NameBoxAccess(NameBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

NameBox* NameBoxAccess::box() const {
    return static_cast<NameBox*>(widget());
}

void* NameBoxAccess::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString NameBoxAccess::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return box()->text();
    }
    return QAccessibleWidget::text(t);
}

void NameBoxAccess::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        box()->setText(onOneLine(text));
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State NameBoxAccess::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.readOnly = box()->isReadOnly();
    return state;
}

// Labelled by the label beside it, as the screen shows, wherever in the window
// that label stands; the "Player Names" frame is its parent, no label.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
NameBoxAccess::relations(QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(QAccessible::Relation(match & ~QAccessible::Label));
    if (match & QAccessible::Label) {
        for (QLabel* label : box()->window()->findChildren<QLabel*>()) {
            if (label->buddy() == box()) {
                found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
            }
        }
    }
    return found;
}

void NameBoxAccess::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QString t = box()->text();
    if (selectionIndex != 0 || !box()->hasSelectedText()) {
        *startOffset = *endOffset = cursorPosition();
        return;
    }
    *startOffset = charactersIn(t, box()->selectionStart());
    *endOffset = charactersIn(t, box()->selectionEnd());
}

int NameBoxAccess::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void NameBoxAccess::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void NameBoxAccess::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void NameBoxAccess::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const QString t = box()->text();
    const qsizetype from = unitsBefore(t, startOffset);
    box()->setSelection(int(from), int(unitsBefore(t, endOffset) - from));
}

int NameBoxAccess::cursorPosition() const {
    return charactersIn(box()->text(), box()->cursorPosition());
}

void NameBoxAccess::setCursorPosition(int position) {
    box()->setCursorPosition(int(unitsBefore(box()->text(), position)));
}

QString NameBoxAccess::text(int startOffset, int endOffset) const {
    return characterSpan(box()->text(), startOffset, endOffset);
}

QString NameBoxAccess::piece(int offset, QAccessible::TextBoundaryType kind, Around where,
                             int* startOffset, int* endOffset) const {
    if (offset == -2) {
        offset = cursorPosition();
    }
    const QString t = box()->text();
    const TextItem item = textItem(t, offset, kind, where);
    *startOffset = item.start;
    *endOffset = item.end;
    return characterSpan(t, item.start, item.end);
}

QString NameBoxAccess::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, Around::Before, startOffset, endOffset);
}

QString NameBoxAccess::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, Around::After, startOffset, endOffset);
}

QString NameBoxAccess::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, Around::At, startOffset, endOffset);
}

int NameBoxAccess::characterCount() const {
    return window::characterCount(box()->text());
}

// Where the character stands on the screen: the box lays its one line out as
// here, scrolled so that the caret stands where the box draws it.
QRect NameBoxAccess::characterRect(int offset) const {
    const QString t = box()->text();
    if (offset < 0 || offset >= window::characterCount(t)) {
        return {};
    }
    QTextLayout layout(t, box()->font());
    QTextOption option;
    option.setTextDirection(t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect caret = box()->caretRect();
    const qreal shift = caret.x() - line.cursorToX(box()->cursorPosition());
    const qreal from = line.cursorToX(int(unitsBefore(t, offset))) + shift;
    const qreal to = line.cursorToX(int(unitsBefore(t, offset + 1))) + shift;
    const QRect local(QPoint(qRound(qMin(from, to)), caret.y()),
                      QSize(qMax(1, qRound(qAbs(to - from))), caret.height()));
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int NameBoxAccess::offsetAtPoint(const QPoint& point) const {
    const QPoint at = box()->mapFromGlobal(point);
    if (!box()->rect().contains(at)) {
        return -1;
    }
    return charactersIn(box()->text(), box()->cursorPositionAt(at));
}

void NameBoxAccess::scrollToSubstring(int startIndex, int endIndex) {
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

// One look for the whole text: the box's font and colours.
QString NameBoxAccess::attributes(int offset, int* startOffset, int* endOffset) const {
    const QString t = box()->text();
    const int count = window::characterCount(t);
    if (offset == -1) {
        offset = count;
    }
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    const QFont font = box()->font();
    QString family = font.families().value(0);
    for (const char* special : {"\\", ":", ",", "=", ";", "\""}) {
        family.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    }
    QString look = QStringLiteral("font-family:\"%1\";").arg(family);
    if (font.pointSize() > 0) {
        look += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
    }
    if (font.weight() > QFont::Normal) {
        look += QStringLiteral("font-weight:bold;");
    }
    const QPalette& palette = box()->palette();
    look += QStringLiteral("color:%1;background-color:%2;")
                .arg(rgb(palette.color(QPalette::Text)), rgb(palette.color(QPalette::Base)));
    if (t.isRightToLeft()) {
        look += QStringLiteral("writing-mode:rl;");
    }
    return look;
}

void NameBoxAccess::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void NameBoxAccess::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void NameBoxAccess::replaceText(int startOffset, int endOffset, const QString& text) {
    const QString t = box()->text();
    if (startOffset < 0 || endOffset < startOffset) {
        return;
    }
    const qsizetype from = unitsBefore(t, startOffset);
    QString changed = t;
    changed.replace(from, unitsBefore(t, endOffset) - from, text);
    box()->setText(onOneLine(changed));
}

} // namespace window
