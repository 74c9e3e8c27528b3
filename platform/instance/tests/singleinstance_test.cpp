#include "platform/instance/singleinstance.h"

#include "platform/program/program.h"
#include "platform/settings/settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

class Instance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "instance_test";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        setSettingsRootForTesting(m_config.path() + u"/"_s);
        setExecutableFileNameForTesting(u"pelapad"_s);
    }
    void TearDown() override
    {
        setSettingsRootForTesting({});
        setExecutableFileNameForTesting({});
    }

    // Starts a later instance with args and lets this one run until it has ended.
    int secondStart(const QStringList &args)
    {
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        helper.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&helper, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit); // only against a hang
        helper.start(QString::fromUtf8(INSTANCE_HELPER), args);
        if (!helper.waitForStarted())
            return -1;
        m_helper = &helper;
        loop.exec();
        m_helper = nullptr;
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
            return -2;
        }
        return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -3;
    }

    QTemporaryDir m_config;
    QProcess *m_helper = nullptr;
};

} // namespace

TEST_F(Instance, ServerStoresItsIdWhereTheNextStartLooks)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    EXPECT_FALSE(server.id().isEmpty());
    EXPECT_NE(server.id(), u"0"_s);
    EXPECT_EQ(readSetting(keys::InstanceHWnd), server.id());
}

TEST_F(Instance, LaterStartIsAnsweredBeforeItsCommandLineIsHandled)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    int exitSeenWhileHandling = -99;
    QObject::connect(&server, &InstanceServer::InstanceMessage, [&](const QString &line) {
        received << line;
        // Opening a file runs event loops; this one lasts until the later start has gone,
        // which it can only do once answered.
        QEventLoop loop;
        QObject::connect(m_helper, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit); // only against a hang
        if (m_helper->state() != QProcess::NotRunning)
            loop.exec();
        exitSeenWhileHandling
            = m_helper->state() == QProcess::NotRunning ? m_helper->exitCode() : -1;
    });
    // The command line arrives whole: quotes inside a name and a long path are the name's own.
    const QString longPath = u"/home/u/"_s + QString(300, u'd') + u"/\"letter\" one.rtf"_s;
    EXPECT_EQ(secondStart({ longPath }), 0);
    ASSERT_EQ(received, QStringList { longPath });
    EXPECT_EQ(exitSeenWhileHandling, 0);

    EXPECT_EQ(secondStart({}), 0);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[1], QString());
}

TEST_F(Instance, NoAnswerInTimeIsBusyAndTheFileIsTakenOnceTheInstanceIsFree)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    QObject::connect(
        &server, &InstanceServer::InstanceMessage, [&](const QString &line) { received << line; });
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
    env.insert(u"INSTANCE_HELPER_WAIT_MS"_s, u"300"_s);
    helper.setProcessEnvironment(env);
    helper.start(QString::fromUtf8(INSTANCE_HELPER), { u"/d/late.rtf"_s });
    // This instance serves nothing meanwhile, as one in the middle of a long job.
    ASSERT_TRUE(helper.waitForFinished(20000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 4);
    EXPECT_TRUE(received.isEmpty());

    // Free again, it reads what the later start left behind.
    QDeadlineTimer guard(20000);
    while (received.isEmpty() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(received, QStringList { u"/d/late.rtf"_s });
}

TEST_F(Instance, NoStoredIdOrADeadOneMeansNoInstanceRuns)
{
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3); // never stored: "0"
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, u"0"_s));
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
    {
        InstanceServer gone;
        ASSERT_TRUE(gone.start());
    }
    EXPECT_NE(readSetting(keys::InstanceHWnd), u"0"_s);
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, u"garbage"_s));
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
}
