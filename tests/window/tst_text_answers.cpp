// Every question assistive technology may ask of a text control's text: the
// character, word, sentence, line and paragraph before, at and after every
// offset (start, middle, end, past the end, -1 for the end, -2 for the caret),
// over empty text, short and long names, accented letters, an emoji and
// right-to-left script; with the count, the caret, the selection and the
// attribute runs. Offsets and lengths are in characters (code points).
//
// The questions are asked in a child process, which prints each question
// before its answer: a question that never returns fails the row at a
// deadline, naming the question, instead of stalling the suite.

#include "form1.h"
#include "startup.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using window::Form1;

namespace {

struct Kind {
    QAccessible::TextBoundaryType type;
    const char* name;
};
const Kind kKinds[] = {
    {QAccessible::CharBoundary, "char"},           {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"},   {QAccessible::LineBoundary, "line"},
    {QAccessible::ParagraphBoundary, "paragraph"}, {QAccessible::NoBoundary, "none"}};
const char* const kWhere[] = {"before", "at", "after"};

// A far deadline: a whole row takes well under a second when nothing hangs,
// and all rows together stay within the test function's own time limit.
constexpr int kDeadlineMs = 20'000;
// A child whose parent is gone (stopped at the test function's time limit)
// ends itself.
constexpr auto kChildLifetime = std::chrono::seconds(120);

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QList<uint> characters(const QString& text) {
    return text.toUcs4();
}

QString fromCharacters(const QList<uint>& chars) {
    QString text;
    for (uint c : chars) {
        text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return text;
}

// The child: one control given one text, every question asked and answered.
int ask(const QString& control, const QString& text) {
    std::thread([] {
        std::this_thread::sleep_for(kChildLifetime);
        std::_Exit(2);
    }).detach();
    Form1 form;
    app::showAtStartUp(form);
    QWidget* widget = form.findChild<QWidget*>(control);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget);
               edit && text != QLatin1String("keep")) {
        edit->setPlainText(text);
    }
    widget->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleTextInterface* answers = iface ? iface->textInterface() : nullptr;
    if (!answers) {
        std::printf("no text interface\n");
        return 1;
    }
    const int count = answers->characterCount();
    std::printf("count %d\ncaret %d\ntext %s\n", count, answers->cursorPosition(),
                answers->text(0, count).toUtf8().toHex().constData());
    std::fflush(stdout);
    for (const Kind& kind : kKinds) {
        for (int where = 0; where < 3; ++where) {
            for (int offset = -2; offset <= count + 2; ++offset) {
                std::printf("ask %s %s %d\n", kWhere[where], kind.name, offset);
                std::fflush(stdout);
                int start = -1;
                int end = -1;
                const QString piece =
                    where == 0   ? answers->textBeforeOffset(offset, kind.type, &start, &end)
                    : where == 1 ? answers->textAtOffset(offset, kind.type, &start, &end)
                                 : answers->textAfterOffset(offset, kind.type, &start, &end);
                std::printf("answer %d %d %s\n", start, end, piece.toUtf8().toHex().constData());
            }
        }
    }
    for (int offset = 0; offset < count; ++offset) {
        int start = -1;
        int end = -1;
        answers->attributes(offset, &start, &end);
        std::printf("run %d %d %d\n", offset, start, end);
    }
    // Everything selected, as Tab into a box selects it.
    answers->setSelection(0, 0, count);
    int start = -1;
    int end = -1;
    answers->selection(0, &start, &end);
    std::printf("selection %d %d %d\ncaret %d\n", answers->selectionCount(), start, end,
                answers->cursorPosition());
    std::printf("done\n");
    return 0;
}

struct Item {
    int start = -1;
    int end = -1;
    bool operator==(const Item&) const = default;
};

// Items as lists of their texts, laid end to end.
QList<Item> itemsOf(const QStringList& texts) {
    QList<Item> items;
    int at = 0;
    for (const QString& piece : texts) {
        const int length = int(characters(piece).size());
        items.append({at, at + length});
        at += length;
    }
    return items;
}

// What the answer must be: the item holding the offset (at the end of the
// text the last one, save for a character, where there is none), the one
// before it or the one after it.
Item expected(const QList<Item>& items, int count, int caret, int offset, bool noneAtEnd,
              int where) {
    if (offset == -1) {
        offset = count;
    } else if (offset == -2) {
        offset = caret;
    }
    if (offset < 0 || offset > count) {
        return {};
    }
    if (count == 0) {
        return where == 1 ? Item{0, 0} : Item{};
    }
    if (offset == count && noneAtEnd) {
        return where == 1 ? Item{count, count} : where == 0 ? items.last() : Item{};
    }
    qsizetype index = items.size() - 1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].start <= offset && offset < items[i].end) {
            index = i;
        }
    }
    const qsizetype wanted = index + where - 1;
    return wanted >= 0 && wanted < items.size() ? items[wanted] : Item{};
}

QString fromHex(const QByteArray& hex) {
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

// What the child said, line by line, or why it said no more.
struct Answers {
    QList<QByteArray> lines;
    QString failure;
};

Answers askChild(const QString& control, const QString& text, bool quiet = false) {
    QProcess child;
    // The toolkit's own answers warn of every offset out of its range.
    if (quiet) {
        child.setStandardErrorFile(QProcess::nullDevice());
    } else {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--ask"), control, QString::fromLatin1(text.toUtf8().toHex())});
    if (!child.waitForStarted(kDeadlineMs)) {
        return {{}, child.errorString()};
    }
    const bool ended = child.waitForFinished(kDeadlineMs);
    if (!ended) {
        child.kill();
        child.waitForFinished(kDeadlineMs);
    }
    // Lines end in CR LF on Windows.
    Answers answers{child.readAllStandardOutput().replace("\r\n", "\n").split('\n'), {}};
    QByteArray lastAsked;
    for (const QByteArray& line : answers.lines) {
        if (line.startsWith("ask ")) {
            lastAsked = line.mid(4);
        }
    }
    if (!ended) {
        answers.failure = QStringLiteral("no answer within %1 s to: %2")
                              .arg(kDeadlineMs / 1000)
                              .arg(QString::fromLatin1(lastAsked));
    } else if (child.exitCode() != 0 || answers.lines.value(answers.lines.size() - 2) != "done") {
        answers.failure = QStringLiteral("the child ended with status %1 after: %2")
                              .arg(child.exitCode())
                              .arg(QString::fromLatin1(lastAsked));
    }
    return answers;
}

} // namespace

class TestTextAnswers : public QObject {
    Q_OBJECT

private slots:
    void everyQuestionAnsweredRight_data();
    void everyQuestionAnsweredRight();
    void helpBoxAnswersInBoundedTime_data();
    void helpBoxAnswersInBoundedTime();
};

void TestTextAnswers::everyQuestionAnsweredRight_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("sentences");

    QStringList longWords;
    QString longName;
    for (int i = 0; i < 12; ++i) {
        const QString part = i % 2 ? QStringLiteral("Fitzgerald") : QStringLiteral("Bartholomew");
        longWords << QStringLiteral(" ") << part;
        longName += QStringLiteral(" ") + part;
    }

    for (const char* box : {"text1", "Text4"}) {
        QTest::addRow("%s: empty", box) << box << "" << QStringList{} << QStringList{};
        QTest::addRow("%s: a name after the click's space", box)
            << box << " Ann" << QStringList{" ", "Ann"} << QStringList{" Ann"};
        QTest::addRow("%s: two words", box)
            << box << " Ann Lee" << QStringList{" ", "Ann", " ", "Lee"} << QStringList{" Ann Lee"};
        QTest::addRow("%s: two sentences", box)
            << box << "Ann. Bo" << QStringList{"Ann", ". ", "Bo"} << QStringList{"Ann. ", "Bo"};
    }
    QTest::newRow("text1: an accent and an emoji beyond 16 bits")
        << "text1" << u(" Zo\u00eb \U0001F600") << QStringList{" ", u("Zo\u00eb"), u(" \U0001F600")}
        << QStringList{u(" Zo\u00eb \U0001F600")};
    QTest::newRow("Text2: right to left")
        << "Text2" << u(" \u05e9\u05e8\u05d4") << QStringList{" ", u("\u05e9\u05e8\u05d4")}
        << QStringList{u(" \u05e9\u05e8\u05d4")};
    QTest::newRow("Text3: a long name")
        << "Text3" << longName << longWords << QStringList{longName};
}

void TestTextAnswers::everyQuestionAnsweredRight() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QStringList, sentences);

    const Answers answers = askChild(control, text);
    QVERIFY2(answers.failure.isEmpty(), qPrintable(answers.failure));
    const QList<QByteArray>& lines = answers.lines;

    const QList<uint> chars = characters(text);
    const int count = int(chars.size());
    QStringList charTexts;
    for (uint c : chars) {
        charTexts << fromCharacters({c});
    }
    const QList<Item> items[] = {itemsOf(charTexts), itemsOf(words),  itemsOf(sentences),
                                 itemsOf({text}),    itemsOf({text}), itemsOf({text})};

    int caret = -1;
    int questions = 0;
    int runs = 0;
    QByteArray asked;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> word = line.split(' ');
        const QByteArray what = word.value(0);
        if (what == "count") {
            QCOMPARE(word.value(1).toInt(), count);
        } else if (what == "caret" && caret < 0) {
            caret = word.value(1).toInt();
            QCOMPARE(caret, count); // the box's caret stands after what it was given
        } else if (what == "text") {
            QCOMPARE(fromHex(word.value(1)), text);
        } else if (what == "ask") {
            asked = line.mid(4);
        } else if (what == "answer") {
            const QList<QByteArray> q = asked.split(' ');
            const int where = int(std::find(std::begin(kWhere), std::end(kWhere), q.value(0)) -
                                  std::begin(kWhere));
            const qsizetype kind =
                std::find_if(std::begin(kKinds), std::end(kKinds),
                             [&](const Kind& k) { return q.value(1) == k.name; }) -
                std::begin(kKinds);
            const int offset = q.value(2).toInt();
            const bool none = kKinds[kind].type == QAccessible::NoBoundary;
            const Item want = none && where != 1 ? Item{}
                              : none
                                  ? expected({{0, count}}, count, caret, offset, false, 1)
                                  : expected(items[kind], count, caret, offset,
                                             kKinds[kind].type == QAccessible::CharBoundary, where);
            const Item got{word.value(1).toInt(), word.value(2).toInt()};
            const QString piece = fromHex(word.value(3));
            const QString wantText =
                want.start < 0 ? QString()
                               : fromCharacters(chars.mid(want.start, want.end - want.start));
            QVERIFY2(got == want && piece == wantText,
                     qPrintable(QStringLiteral("%1: (%2, %3) \"%4\", expected (%5, %6) \"%7\"")
                                    .arg(QString::fromLatin1(asked))
                                    .arg(got.start)
                                    .arg(got.end)
                                    .arg(piece)
                                    .arg(want.start)
                                    .arg(want.end)
                                    .arg(wantText)));
            ++questions;
        } else if (what == "run") {
            // Each character lies in a run of attributes.
            const int offset = word.value(1).toInt();
            const int start = word.value(2).toInt();
            const int end = word.value(3).toInt();
            QVERIFY2(
                start <= offset && offset < end && start >= 0 && end <= count,
                qPrintable(QStringLiteral("run (%1, %2) at %3").arg(start).arg(end).arg(offset)));
            ++runs;
        } else if (what == "selection") {
            QCOMPARE(word.value(1).toInt(), count > 0 ? 1 : 0);
            QCOMPARE(word.value(2).toInt(), 0);
            QCOMPARE(word.value(3).toInt(), count);
        }
    }
    QCOMPARE(questions, 6 * 3 * (count + 5));
    QCOMPARE(runs, count);
    QCOMPARE(lines.value(lines.size() - 2), QByteArray("done"));
}

// The help box keeps the toolkit's own text interface, which walks a text
// cursor and has no such loop: each question returns, and what it returns is
// the text between the offsets it gives.
void TestTextAnswers::helpBoxAnswersInBoundedTime_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the help text as it starts") << "keep";
    QTest::newRow("empty") << "";
    QTest::newRow("two words") << " Ann Lee";
    QTest::newRow("lines and sentences") << "Ann. Bo\nCy\n\nDi and Ed.\n";
}

void TestTextAnswers::helpBoxAnswersInBoundedTime() {
    QFETCH(QString, text);

    const Answers answers = askChild(QStringLiteral("Text5"), text, true);
    QVERIFY2(answers.failure.isEmpty(), qPrintable(answers.failure));
    QString shown;
    int questions = 0;
    QByteArray asked;
    for (const QByteArray& line : answers.lines) {
        const QList<QByteArray> word = line.split(' ');
        if (word.value(0) == "text") {
            shown = fromHex(word.value(1));
        } else if (word.value(0) == "ask") {
            asked = line.mid(4);
        } else if (word.value(0) == "answer") {
            const int start = word.value(1).toInt();
            const int end = word.value(2).toInt();
            const QString piece = fromHex(word.value(3));
            const bool none = start < 0 && end < 0 && piece.isEmpty();
            QVERIFY2(none || (start >= 0 && start <= end && end <= shown.size() &&
                              piece == shown.mid(start, end - start)),
                     qPrintable(QStringLiteral("%1: (%2, %3) \"%4\"")
                                    .arg(QString::fromLatin1(asked))
                                    .arg(start)
                                    .arg(end)
                                    .arg(piece)));
            ++questions;
        }
    }
    QCOMPARE(questions, 6 * 3 * (int(shown.size()) + 5));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--ask") == 0) {
        return ask(QString::fromLatin1(argv[2]),
                   QString::fromUtf8(QByteArray::fromHex(QByteArray(argv[3]))));
    }
    TestTextAnswers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_text_answers.moc"
