// The faces the controls name: only faces that are installed, and drawn
// exactly as when every name was given, for names typed in any script too;
// the same for the desktop's font once the window has settled it.

#include "control_table.h"
#include "desktop_font.h"
#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>

using window::Face;
using window::FontChoice;

namespace {

// The names the window gives each face, the named one first.
QStringList everyName(Face face) {
    return face == Face::Serif
               ? QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}
               : QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
}

// A face the font database lists by that name, not only through an alias.
bool listed(const QString& family) {
    return !QFontDatabase::styles(family).isEmpty();
}

QImage drawn(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 4 + metrics.ascent(), text);
    return image;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT

    QFont desktopAsGiven;

private slots:
    void initTestCase() {
        desktopAsGiven = QApplication::font();
        window::carryMissingFaces();
        desktop::settleDesktopFont(window::familiesFor(Face::Sans));
    }
    void namesOnlyInstalledFaces_data();
    void namesOnlyInstalledFaces();
    void drawnAsWithEveryName_data();
    void drawnAsWithEveryName();
    void desktopFontDrawnAsGiven_data();
    void desktopFontDrawnAsGiven();
};

void TestFonts::namesOnlyInstalledFaces_data() {
    QTest::addColumn<Face>("face");
    QTest::newRow("sans") << Face::Sans;
    QTest::newRow("serif") << Face::Serif;
}

// A face that is not installed sends every lookup through the whole font
// list; it is named only where no name of the pair is installed.
void TestFonts::namesOnlyInstalledFaces() {
    QFETCH(Face, face);
    const QStringList names = window::familiesFor(face);
    QVERIFY(!names.isEmpty());
    const bool anyInstalled = std::any_of(everyName(face).cbegin(), everyName(face).cend(), listed);
    for (const QString& name : names) {
        QVERIFY2(!anyInstalled || listed(name), qPrintable(names.join(", ")));
    }
    // The order of the pair stands: the named face, where there, first.
    const QStringList all = everyName(face);
    QCOMPARE(names.last(), all.last());
    if (listed(all.first())) {
        QCOMPARE(names, all);
    }
}

// A name in each of several scripts, the greeting among them: the faces the
// window names draw the Latin ones, other fonts the rest.
const QString kTexts[] = {
    QStringLiteral("Congradulations  Ann 0123"),
    QStringLiteral("\u0391\u03b8\u03b7\u03bd\u03ac \u0402\u043e\u0440\u0452\u0435"),
    QStringLiteral("\u0644\u064a\u0644\u0649 \u05d3\u05d5\u05d3"),
    QStringLiteral("\u0905\u0928\u093f\u0932 \u0e2a\u0e21\u0e0a\u0e32\u0e22"),
    QStringLiteral("\u5c71\u7530\u592a\u90ce \uae40\ubbfc\uc900 \u3084\u307e\u3060"),
    QStringLiteral("Zo\u00eb \U0001F3CE"),
};

void TestFonts::drawnAsWithEveryName_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QList<FontChoice> seen;
    for (std::size_t row = 0; row < window::kControls.size(); ++row) {
        const FontChoice font = window::kControls[row].font;
        const bool again = std::any_of(seen.cbegin(), seen.cend(), [&](const FontChoice& f) {
            return f.face == font.face && f.pixelSize == font.pixelSize && f.bold == font.bold;
        });
        if (font.face == Face::WindowFont || again) {
            continue;
        }
        seen << font;
        for (int i = 0; i < int(std::size(kTexts)); ++i) {
            QTest::addRow("%s %dpx%s, text %d", font.face == Face::Serif ? "serif" : "sans",
                          font.pixelSize, font.bold ? " bold" : "", i)
                << int(row) << kTexts[i];
        }
    }
}

void TestFonts::drawnAsWithEveryName() {
    QFETCH(int, row);
    QFETCH(QString, text);
    const FontChoice choice = window::kControls[std::size_t(row)].font;
    const QFont named = window::fontFor(choice, QFont());
    QFont everyNamed = named;
    everyNamed.setFamilies(everyName(choice.face));
    QCOMPARE(QFontInfo(named).family(), QFontInfo(everyNamed).family());
    QCOMPARE(QFontInfo(named).pixelSize(), QFontInfo(everyNamed).pixelSize());
    QCOMPARE(QFontInfo(named).bold(), QFontInfo(everyNamed).bold());
    const QImage mine = drawn(named, text);
    const QImage before = drawn(everyNamed, text);
    QCOMPARE(mine.size(), before.size());
    QVERIFY2(mine == before, qPrintable(QStringLiteral("drawn differently: ") + text));
}

void TestFonts::desktopFontDrawnAsGiven_data() {
    QTest::addColumn<QString>("text");
    for (int i = 0; i < int(std::size(kTexts)); ++i) {
        QTest::addRow("text %d", i) << kTexts[i];
    }
}

// Named by its face or as the desktop gave it, the window's font is the same.
void TestFonts::desktopFontDrawnAsGiven() {
    QFETCH(QString, text);
#ifdef Q_OS_WIN
    QSKIP("Under Windows a desktop font that draws with another face is replaced on purpose");
#endif
    const QFont settled = window::fontFor(window::kWindowFont, QApplication::font());
    const QFont given = window::fontFor(window::kWindowFont, desktopAsGiven);
    QCOMPARE(QFontInfo(settled).family(), QFontInfo(given).family());
    QCOMPARE(QFontInfo(settled).pixelSize(), QFontInfo(given).pixelSize());
    QVERIFY2(drawn(settled, text) == drawn(given, text),
             qPrintable(QStringLiteral("drawn differently: ") + text));
    // The face itself is named wherever the desktop's name is no face's.
    if (!listed(desktopAsGiven.family())) {
        QVERIFY2(listed(QApplication::font().family()), qPrintable(QApplication::font().family()));
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
