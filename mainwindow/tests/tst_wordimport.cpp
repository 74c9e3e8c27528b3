// A document opened through LibreOffice is converted from what it holds alone: pelapad-bench
// word-import runs the program's own converter with the real soffice over documents that name
// pictures on a local server and in files outside their folder.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class tst_WordImport : public QObject
{
    Q_OBJECT

    QTcpServer m_server;
    QStringList m_requests; // each connection, and the first line of each request

    static QByteArray png(const QColor &color)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // The picture as RTF holds it: hexadecimal digits, lines broken anywhere.
    static bool holdsPicture(QByteArray rtf, const QByteArray &picture)
    {
        rtf.replace('\r', "").replace('\n', "").replace(' ', "");
        return rtf.toLower().contains(picture.toHex());
    }

    void count(QTcpSocket *socket)
    {
        m_requests << QStringLiteral("(connected)");
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            m_requests << QString::fromLatin1(socket->readLine().trimmed());
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
            && QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty())
            QSKIP("LibreOffice (libreoffice-writer-nogui) is not installed");
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                count(socket);
        });
    }

    // Each fixture names a picture on the server (%1), one outside by its file address (%2) and
    // one by its path (%3); the RTF also holds a picture of its own (%4).
    void nothingFetchedAndNoOutsideFileTakenIn_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("page") << QStringLiteral("page_naming_outside_pictures.html")
                              << QStringLiteral("page.html");
        // The Word dialog opens RTF through LibreOffice too.
        QTest::newRow("RTF") << QStringLiteral("rtf_including_outside_pictures.rtf")
                             << QStringLiteral("letter.rtf");
        // LibreOffice reads a file by its content, whatever its name says.
        QTest::newRow("document under a Word name")
            << QStringLiteral("document_linking_outside_pictures.fodt")
            << QStringLiteral("letter.doc");
    }
    void nothingFetchedAndNoOutsideFileTakenIn()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFile source(QStringLiteral(PELAPAD_TEST_DATA "/") + fixture);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray document = source.readAll();
        m_requests.clear();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("outside")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("document")));
        const QByteArray byAddress = png(QColor(0x12, 0x34, 0x56));
        const QByteArray byPath = png(QColor(0x65, 0x43, 0x21));
        const QByteArray own = png(QColor(0xab, 0xcd, 0xef));
        const QString addressed = dir.filePath(QStringLiteral("outside/by-address.png"));
        const QString pathed = dir.filePath(QStringLiteral("outside/by-path.png"));
        QVERIFY(write(addressed, byAddress));
        QVERIFY(write(pathed, byPath));
        document.replace("%1", "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()))
            .replace("%2", QUrl::fromLocalFile(addressed).toEncoded())
            .replace("%3", QFile::encodeName(pathed))
            .replace("%4", own.toHex());
        const QString in = dir.filePath(QStringLiteral("document/") + name);
        QVERIFY(write(in, document));

        const QString out = dir.filePath(QStringLiteral("out.rtf"));
        QProcess bench;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LibreOffice's profile goes where the program keeps it, in a data folder of the test's.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        bench.setProcessEnvironment(environment);
        bench.start(QStringLiteral(PELAPAD_BENCH), { QStringLiteral("word-import"), in, out });
        QVERIFY(bench.waitForStarted());
        // The server answers while LibreOffice runs.
        QTRY_COMPARE_WITH_TIMEOUT(bench.state(), QProcess::NotRunning, 600000);
        QCOMPARE(bench.exitStatus(), QProcess::NormalExit);
        QVERIFY2(bench.exitCode() == 0, bench.readAllStandardError().constData());
        QCoreApplication::processEvents();

        QVERIFY2(m_requests.isEmpty(), qPrintable(m_requests.join(u", ")));
        QFile result(out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QByteArray rtf = result.readAll();
        QVERIFY(rtf.contains("Words of the document"));
        QVERIFY2(!holdsPicture(rtf, byAddress), "the picture named by its file address came in");
        QVERIFY2(!holdsPicture(rtf, byPath), "the picture named by its path came in");
        if (name.endsWith(QStringLiteral(".rtf")))
            QVERIFY2(holdsPicture(rtf, own), "the document's own picture was lost");
    }
};

QTEST_GUILESS_MAIN(tst_WordImport)
#include "tst_wordimport.moc"
