#include <QtTest>
class TestRaceOperations : public QObject { Q_OBJECT };
QTEST_APPLESS_MAIN(TestRaceOperations)
#include "tst_race_operations.moc"
