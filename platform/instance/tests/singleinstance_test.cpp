#include "platform/instance/singleinstance.h"

#include "platform/program/program.h"
#include "platform/settings/settings.h"

#include <QCoreApplication>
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

TEST_F(Instance, LaterStartHandsOverItsCommandLineAndEndsOnlyAfterTheAnswer)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    bool laterStartWaited = false;
    QObject::connect(&server, &InstanceServer::InstanceMessage, [&](const QString &line) {
        received << line;
        laterStartWaited = m_helper && m_helper->state() == QProcess::Running;
    });
    // The whole of a long path, quotes removed.
    const QString longPath = u"/home/u/"_s + QString(300, u'd') + u"/\"letter\" one.rtf"_s;
    EXPECT_EQ(secondStart({ longPath }), 0);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], u"/home/u/"_s + QString(300, u'd') + u"/letter one.rtf"_s);
    EXPECT_TRUE(laterStartWaited);

    EXPECT_EQ(secondStart({}), 0);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[1], QString());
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

TEST(HandOffText, JoinsArgumentsAndDropsDoubleQuotes)
{
    EXPECT_EQ(handOffText({ u"\"/a b/c.rtf\""_s }), u"/a b/c.rtf"_s);
    EXPECT_EQ(handOffText({ u"/a"_s, u"b\".rtf"_s }), u"/a b.rtf"_s);
    EXPECT_EQ(handOffText({}), QString());
}
