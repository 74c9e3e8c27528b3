// The built program itself, copied into a folder of its own.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstTembarProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutExchangeFileEndsAtOnceAndCreatesNone()
    {
        QTemporaryDir dir;
        const QString exe = dir.filePath(u"Tembar.sdll"_s);
        // TEMBAR_EXE is the built program, copied under the name Tembar.sdll into a folder of its
        // own.
        QVERIFY(QFile::copy(QStringLiteral(TEMBAR_EXE), exe));
        QProcess p;
        p.setProgram(exe);
        p.setArguments({ u"Pelapad_1.0"_s });
        p.setWorkingDirectory(QDir::tempPath());
        p.start();
        // The program must exit on its own within ten seconds, normally and with code 0.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // Only the copied program remains in its folder afterwards, so the run created no file
        // beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { u"Tembar.sdll"_s });
    }
};

// No GUI application object is needed, since the test only starts a process.
QTEST_GUILESS_MAIN(TstTembarProgram)
#include "tst_tembarprogram.moc"
