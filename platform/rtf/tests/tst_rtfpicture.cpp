#include <QTest>
class TestRtfPicture : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TestRtfPicture)
#include "tst_rtfpicture.moc"
