#include <QtTest>
class TestStepGenerator : public QObject { Q_OBJECT };
QTEST_APPLESS_MAIN(TestStepGenerator)
#include "tst_step_generator.moc"
