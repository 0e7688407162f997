// What a screen reader is told of the window: the tree of accessible objects
// with their roles, names, descriptions and relations, the buttons' state,
// and the announcements of Start, of Reset and of the result.

#include "form1.h"
#include "lane_names.h"
#include "startup.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QPushButton>
#include <QtTest>

using window::Form1;

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QAccessibleInterface* face(const QString& name) {
        if (name == QLatin1String("Form1")) {
            return QAccessible::queryAccessibleInterface(form.get());
        }
        QObject* object = form->findChild<QObject*>(name);
        return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    }
    // What the status bar's notification says; a screen reader hears it
    // as it shows.
    QString announced() {
        QAccessibleInterface* note = face(QStringLiteral("Label7"))->child(0);
        return note->text(QAccessible::Name) + QStringLiteral(" / ") +
               note->text(QAccessible::Description);
    }
    // A race won by `lane`: its car just short of the finish, one race tick
    // and one announcer tick.
    QPushButton* button(const char* name) {
        return form->findChild<QPushButton*>(QLatin1String(name));
    }
    void finishWith(int lane) {
        form->setCarTop(lane, 7559.f);
        form->command1Click();
        form->timer1Timer();
        form->timer2Timer();
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        form->timer2()->stop(); // the announcer runs when a test says so
        app::showAtStartUp(*form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void treeAsTheScreenShowsIt_data();
    void treeAsTheScreenShowsIt();
    void statusBarLabelledByTheHeading();
    void labelledAsTheScreenShows_data();
    void labelledAsTheScreenShows();
    void noButtonIsEverDefault();
    void returnPressesTheFocusedButtonOnly_data();
    void returnPressesTheFocusedButtonOnly();
    void startAndResetAreSaid_data();
    void startAndResetAreSaid();
    void focusRingIsNoControl();
    void resultAnnouncedAsItAppears_data();
    void resultAnnouncedAsItAppears();
    void resetAnnouncesTheStatusLine();
    void greetingWithNoNewStatusIsSaidAlone();
};

void TestAccessibility::treeAsTheScreenShowsIt_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("parent"); // accessible name of the parent

    const QString title = QStringLiteral("Quorvane v1.06");
    QTest::newRow("window, a frame with its title and what it is")
        << "Form1" << int(QAccessible::Window) << title
        << "A drag race for up to four players: type each player's name into a lane's box, then "
           "press Start Drag. Tab moves between the controls; Space or Return presses a button."
        << QCoreApplication::applicationName();
    QTest::newRow("status line, the window's status bar")
        << "Label7" << int(QAccessible::StatusBar) << "RACE IS STILL RUNNING"
        << "" << title;
    QTest::newRow("greeting, empty at start") << "Label9" << int(QAccessible::StaticText) << ""
                                              << "" << title;
    QTest::newRow("help box, named by its frame, inside it")
        << "Text5" << int(QAccessible::EditableText) << "Help! File"
        << ""
        << "Help! File";
    QTest::newRow("names frame") << "Frame1" << int(QAccessible::Grouping) << "Player Names"
                                 << "" << title;
    QTest::newRow("Start button") << "Command1" << int(QAccessible::Button) << "Start Drag"
                                  << "" << title;
    QTest::newRow("Reset button") << "Command2" << int(QAccessible::Button) << "Reset Drag"
                                  << "" << title;
    const char* colours[] = {"red", "orange", "yellow", "green"};
    for (int lane = 1; lane <= 4; ++lane) {
        const QString box = lanes::nameBox(lane);
        QTest::addRow("name box %d, in Player Names, with its colour", lane)
            << box << int(QAccessible::EditableText) << QStringLiteral("Lane no. %1").arg(lane)
            << QStringLiteral("%1 lane, player name").arg(QLatin1String(colours[lane - 1]))
            << "Player Names";
        QTest::addRow("car %d, an image", lane)
            << QStringLiteral("Image%1").arg(lane) << int(QAccessible::Graphic)
            << QStringLiteral("Lane %1 car").arg(lane) << "" << title;
    }
}

void TestAccessibility::treeAsTheScreenShowsIt() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, parent);

    QAccessibleInterface* iface = face(control);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QAccessibleInterface* up = iface->parent();
    QVERIFY(up);
    QCOMPARE(up->text(QAccessible::Name), parent);
    // The parent counts it among its children.
    QVERIFY(up->indexOfChild(iface) >= 0);
    QCOMPARE(up->child(up->indexOfChild(iface)), iface);
}

// Both ways: the status bar is labelled by "The Winner is:", the heading
// labels the status bar; the status bar holds its announcement, out of sight.
void TestAccessibility::statusBarLabelledByTheHeading() {
    QAccessibleInterface* bar = face(QStringLiteral("Label7"));
    QAccessibleInterface* heading = face(QStringLiteral("Label8"));
    QVERIFY(bar && heading);

    const auto labels = bar->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first, heading);
    QCOMPARE(heading->text(QAccessible::Name), QStringLiteral("The Winner is:"));
    const auto labelled = heading->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first, bar);

    QCOMPARE(bar->childCount(), 1);
    QAccessibleInterface* note = bar->child(0);
    QCOMPARE(note->role(), QAccessible::Notification);
    QCOMPARE(note->parent(), bar);
    QVERIFY(note->state().invisible);
}

// The ring drawn round the focused control is nothing a screen reader finds.
void TestAccessibility::focusRingIsNoControl() {
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->findChild<QFocusFrame*>());
    QAccessibleInterface* top = face(QStringLiteral("Form1"));
    QList<QAccessibleInterface*> open{top};
    int seen = 0;
    while (!open.isEmpty()) {
        QAccessibleInterface* at = open.takeLast();
        ++seen;
        QVERIFY2(!qobject_cast<QFocusFrame*>(at->object()), "the focus ring is in the tree");
        for (int i = 0; i < at->childCount(); ++i) {
            open.append(at->child(i));
        }
    }
    QVERIFY(seen > 30);
}

// Each name box is labelled by the "Lane no." label beside it, and by nothing
// else (its frame is its parent); the label says it labels the box. The help
// box is labelled by its frame.
void TestAccessibility::labelledAsTheScreenShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<bool>("labelSaysSo");

    const char* labels[] = {"Label11", "Label14", "Label13", "Label12"};
    for (int lane = 1; lane <= 4; ++lane) {
        QTest::addRow("name box %d", lane) << lanes::nameBox(lane) << labels[lane - 1]
                                           << QStringLiteral("Lane no. %1").arg(lane) << true;
    }
    // A frame's title is no buddy: Qt gives no relation back from the frame.
    QTest::newRow("help box") << "Text5"
                              << "Frame2"
                              << "Help! File" << false;
}

void TestAccessibility::labelledAsTheScreenShows() {
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(QString, labelName);
    QFETCH(bool, labelSaysSo);

    QAccessibleInterface* iface = face(control);
    QAccessibleInterface* by = face(label);
    QVERIFY(iface && by);
    const auto labels = iface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first, by);
    QCOMPARE(by->text(QAccessible::Name), labelName);
    if (labelSaysSo) {
        const auto labelled = by->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first, iface);
    }
}

// Neither button is ever the default button, whichever control has the focus;
// a screen reader asked for the default button finds none.
void TestAccessibility::noButtonIsEverDefault() {
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QStringList focusAt{"text1", "Command1", "Command2", "Text5", "Text4"};
    for (const QString& at : focusAt) {
        auto* focus = form->findChild<QWidget*>(at);
        focus->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        for (const char* name : {"Command1", "Command2"}) {
            QPushButton* b = button(name);
            QVERIFY2(!b->isDefault() && !b->autoDefault(),
                     qPrintable(QStringLiteral("%1, focus in %2").arg(name, at)));
            QVERIFY2(!face(name)->state().defaultButton,
                     qPrintable(QStringLiteral("%1, focus in %2").arg(name, at)));
        }
    }
}

// Return and Enter press the focused button, as Space does, and only that;
// in a name box they press no button.
void TestAccessibility::returnPressesTheFocusedButtonOnly_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("startPresses");
    QTest::addColumn<int>("resetPresses");

    QTest::newRow("Return on Start") << "Command1" << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Enter on Start") << "Command1" << int(Qt::Key_Enter) << 1 << 0;
    QTest::newRow("Return on Reset") << "Command2" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("Enter on Reset") << "Command2" << int(Qt::Key_Enter) << 0 << 1;
    QTest::newRow("Space on Start") << "Command1" << int(Qt::Key_Space) << 1 << 0;
    QTest::newRow("Return in a name box") << "Text3" << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("Return in the help box") << "Text5" << int(Qt::Key_Return) << 0 << 0;
}

void TestAccessibility::returnPressesTheFocusedButtonOnly() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, startPresses);
    QFETCH(int, resetPresses);

    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QSignalSpy started(button("Command1"), &QPushButton::clicked);
    QSignalSpy reset(button("Command2"), &QPushButton::clicked);
    auto* widget = form->findChild<QWidget*>(focus);
    widget->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(started.size(), startPresses);
    QCOMPARE(reset.size(), resetPresses);
    QCOMPARE(form->timer1()->isActive(), startPresses > 0);
}

// Start and Reset are said the moment they take effect, wherever the focus
// is; Reset with the status line it brings back where that changes.
void TestAccessibility::startAndResetAreSaid_data() {
    QTest::addColumn<QString>("before"); // waiting, running or finished
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Start") << "waiting"
                           << "Command1"
                           << "Race started / ";
    QTest::newRow("Reset during a race") << "running"
                                         << "Command2"
                                         << "Cars back at the start / ";
    QTest::newRow("Reset after the finish") << "finished"
                                            << "Command2"
                                            << "RACE IS STILL RUNNING / Cars back at the start";
    QTest::newRow("Start again after the finish") << "finished"
                                                  << "Command1"
                                                  << "Race started / ";
}

void TestAccessibility::startAndResetAreSaid() {
    QFETCH(QString, before);
    QFETCH(QString, pressed);
    QFETCH(QString, expected);

    if (before == QLatin1String("finished")) {
        form->setNameText(1, "Ann");
        finishWith(1);
        QTRY_COMPARE(announced(), QStringLiteral("LANE 1 WINS / Congradulations Ann"));
    } else if (before == QLatin1String("running")) {
        form->command1Click();
        form->timer1Timer();
    }
    // The focus stays where it was, in the first name box.
    QWidget* focus = QApplication::focusWidget();
    button(qPrintable(pressed))->click();
    form->timer2Timer();
    QTRY_COMPARE(announced(), expected);
    QCOMPARE(QApplication::focusWidget(), focus);
}

// At the finish the status line and the greeting are said together, so
// that the one does not cut the other off; after Reset the status line alone.
// (That each is shown once, the real screen reader's test hears.)
void TestAccessibility::resultAnnouncedAsItAppears_data() {
    QTest::addColumn<QList<int>>("finishing");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one lane") << QList<int>{3} << "LANE 3 WINS / Congradulations Cy";
    // Each lane writes the status line in turn: what stands after the tick is
    // what is said.
    QTest::newRow("two lanes in one tick")
        << QList<int>{2, 3} << "LANE 3 WINS / Congradulations Cy";
    QTest::newRow("all four") << QList<int>{1, 2, 3, 4} << "LANE 4 WINS / Congradulations Di";
}

void TestAccessibility::resultAnnouncedAsItAppears() {
    QFETCH(QList<int>, finishing);
    QFETCH(QString, expected);

    QCOMPARE(announced(), QStringLiteral(" / "));
    const char* names[] = {"Ann", "Bo", "Cy", "Di"};
    for (int lane = 1; lane <= 4; ++lane) {
        form->setNameText(lane, names[lane - 1]);
    }
    for (int lane : finishing) {
        form->setCarTop(lane, 7559.f);
    }
    form->command1Click();
    form->timer1Timer();
    form->timer2Timer();
    QTRY_COMPARE(announced(), expected);
    // The status bar reads the result from then on.
    QCOMPARE(face(QStringLiteral("Label7"))->text(QAccessible::Name),
             expected.section(" / ", 0, 0));
}

void TestAccessibility::resetAnnouncesTheStatusLine() {
    finishWith(2);
    QTRY_COMPARE(announced(), QStringLiteral("LANE 2 WINS / Congradulations "));
    form->command2Click();
    form->timer2Timer();
    // The greeting keeps its text through Reset, and is not said again.
    QTRY_COMPARE(announced(), QStringLiteral("RACE IS STILL RUNNING / "));
}

// Start again after a finish without Reset: the next race tick ends the race
// at once and writes the greeting anew; the status line already names the
// lane, so the greeting is said on its own.
void TestAccessibility::greetingWithNoNewStatusIsSaidAlone() {
    form->setNameText(4, "Di");
    finishWith(4);
    QTRY_COMPARE(announced(), QStringLiteral("LANE 4 WINS / Congradulations Di"));
    form->setNameText(4, "Dee");
    form->command1Click();
    form->timer1Timer();
    form->timer2Timer();
    QCOMPARE(announced(), QStringLiteral("LANE 4 WINS / Congradulations Di"));
    QTRY_COMPARE_WITH_TIMEOUT(announced(), QStringLiteral("Congradulations Dee / "), 30000);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
