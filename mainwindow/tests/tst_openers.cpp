// The other openers: a text file as a new document, a text or RTF file at the caret, the help
// documents and the keyword help.

#include "encodings/forms/conversionwindows.h"
#include "mainwindow/tests/framefixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTest>

using namespace pelapad;
using platform::FileAnswer;

// Each test calls start() itself after init() has set up the frame, and queues the file dialog's
// answer before triggering an opener.
class tst_Openers : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    void trigger(const char *name) { m_main->action(QString::fromLatin1(name))->trigger(); }

private Q_SLOTS:
    void init() { setUpFrame(); }
    void cleanup() { tearDownFrame(); }

    void textFileOpensInCourierNew()
    {
        start();
        // With OpenNewWindowSeparate at "0", an untouched empty document is reused instead of a
        // new window being opened, as the check on doc below shows.
        platform::writeSetting(platform::keys::OpenNewWindowSeparate, QStringLiteral("0"));
        document::frmDocument *empty = m_main->LoadNewDoc();
        // Fires the new document's Timer7 by hand rather than waiting for it to run.
        empty->Timer7()->fireForTest();
        const QString file = m_dir->filePath(QStringLiteral("notes.txt"));
        // A CRLF break and a lone 0xE9 byte; the expected text reads it as U+00E9, a one-byte code
        // page rather than UTF-8.
        testing::writeAll(file, "first\r\nsecond \xE9");
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        trigger("open_text");
        // The filter is in the label|pattern form.
        QCOMPARE(m_dialogs.calls().at(0).file().filter, QStringLiteral("Text Files (*.txt)|*.txt"));
        document::frmDocument *doc = m_main->ActiveForm();
        QCOMPARE(doc, empty); // the empty document is reused with the setting "0"
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (Text File)"));
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("first\r\nsecond \u00E9"));
        // The first three characters are selected to read the face and size applied to the loaded
        // text: Courier New at 10.
        doc->rtfText()->select(0, 3);
        QCOMPARE(doc->rtfText()->selFontName().value_or(QString()), QStringLiteral("Courier New"));
        QCOMPARE(doc->rtfText()->selFontSize().value_or(0), 10.0);

        // The toolbar's Open drop-down has the same opener.
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->findChild<QAction *>(QStringLiteral("tbToolBar_a8"))->trigger();
        // This time the active form is a new window, not the reused one.
        QVERIFY(m_main->ActiveForm() != empty);
        QCOMPARE(
            m_main->ActiveForm()->Caption(), QStringLiteral("New Sinhala Document (Text File)"));
    }

    // A file that cannot be read is reported as File > Open reports it: no window is left with
    // an empty text for it, and nothing is converted.
    void textOpenersReportAFileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reuse");
        // An empty file column means a folder is created at the path instead, which cannot be read
        // as a file.
        QTest::newRow("plain text, a folder") << QStringLiteral("open_text") << QString() << false;
        QTest::newRow("plain text, into the empty one")
            << QStringLiteral("open_text") << QString() << true;
        QTest::newRow("plain Apple text, a folder")
            << QStringLiteral("appletext") << QString() << false;
        QTest::newRow("plain Apple text, into the empty one")
            << QStringLiteral("appletext") << QString() << true;
    }
    void textOpenersReportAFileThatCannotBeRead()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(bool, reuse);
        start();
        if (file.isEmpty()) {
            file = m_dir->filePath(QStringLiteral("folder.txt"));
            QVERIFY(QDir().mkpath(file));
        }
        document::frmDocument *empty = nullptr;
        if (reuse) {
            platform::writeSetting(platform::keys::OpenNewWindowSeparate, QStringLiteral("0"));
            empty = m_main->LoadNewDoc();
            empty->Timer7()->fireForTest();
        }
        // The caption is kept so the failed open can be shown to leave it unchanged.
        const QString captionBefore = empty ? empty->Caption() : QString();
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->action(command)->trigger();
        // Deferred deletes are delivered so a window created and then discarded by the opener is
        // gone before subwindows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].prompt.startsWith(file + QStringLiteral("\r\nCould Not Be Opened !")),
            qPrintable(messages[0].prompt));
        QCOMPARE(messages[0].icon, platform::MsgIcon::Critical);
        // Only the reused empty window is left when reusing, otherwise none.
        QCOMPARE(int(m_main->mdiArea()->subWindowList().size()), reuse ? 1 : 0);
        if (reuse) {
            QCOMPARE(m_main->ActiveForm(), empty);
            QCOMPARE(empty->Caption(), captionBefore);
        }
        QVERIFY(!m_main->conversionWindows().loadedContinue());
    }

    // A file cut off before its last group closes opens with what it holds, says so, and stays
    // modified; the file is not touched.
    void openersOpenACutOffFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("plain text") << QStringLiteral("open_text");
        QTest::newRow("plain Apple text") << QStringLiteral("appletext");
        QTest::newRow("rich Apple text") << QStringLiteral("wordapple");
    }
    void openersOpenACutOffFile()
    {
        QFETCH(QString, command);
        start();
        const QString file = m_dir->filePath(QStringLiteral("cut.rtf"));
        // A scratch copy of the test data, so the check that the file is untouched does not depend
        // on the shared data file.
        QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/cut_short.rtf"), file);
        // The bytes before the open, compared once the open is done.
        const QByteArray bytes = testing::readAll(file);
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->action(command)->trigger();
        const auto messages = m_dialogs.messages();
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages[0].prompt,
            file
                + QStringLiteral("\r\nThe document is incomplete: it ends before its last group "
                                 "closes.\r\nThe text it holds has been opened; its end may be "
                                 "missing."));
        QCOMPARE(messages[0].icon, platform::MsgIcon::Exclamation);
        document::frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc);
        // Fires Timer7 only when it is still running after the open.
        if (doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
        QVERIFY(!doc->rtfText()->text().isEmpty());
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        QCOMPARE(testing::readAll(file), bytes);
    }

    // An empty source file is no document of the user's: the window it went into keeps its
    // caption, so that Save never writes the RTF over the imported file, and nothing converts.
    void anEmptyImportKeepsTheWindowsCaption_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("reuse");
        QTest::newRow("plain Apple text, new window") << QStringLiteral("appletext") << false;
        QTest::newRow("plain Apple text, into the empty one")
            << QStringLiteral("appletext") << true;
        QTest::newRow("plain SLS text, new window") << QStringLiteral("mnu_import_SLS_1") << false;
        QTest::newRow("plain Dumlor text, into the empty one")
            << QStringLiteral("mnu_import_SLS_2") << true;
    }
    void anEmptyImportKeepsTheWindowsCaption()
    {
        QFETCH(QString, command);
        QFETCH(bool, reuse);
        start();
        if (reuse) {
            platform::writeSetting(platform::keys::OpenNewWindowSeparate, QStringLiteral("0"));
            m_main->LoadNewDoc()->Timer7()->fireForTest();
        }
        const QString file = m_dir->filePath(QStringLiteral("empty.txt"));
        // A zero-byte source file.
        testing::writeAll(file, QByteArray());
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->action(command)->trigger();
        QCOMPARE(int(m_main->mdiArea()->subWindowList().size()), 1);
        document::frmDocument *doc = m_main->ActiveForm();
        // The default caption of a new document, not the source file's path.
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document 1"));
        QCOMPARE(doc->rtfText()->text(), QString());
        QVERIFY(!m_main->conversionWindows().loadedContinue());

        // Save asks for a name rather than writing over the source.
        doc->Timer7()->fireForTest();
        // The save dialog is cancelled; had Save written over the source, the file would no longer
        // be empty.
        m_dialogs.answerSave(std::nullopt);
        m_main->action(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(testing::readAll(file), QByteArray());
    }

    void insertReplacesTheSelection_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("insertedFace");
        // For plain text the inserted characters take the document's face; for RTF they keep the
        // face named in the file's font table.
        QTest::newRow("text") << QStringLiteral("astext") << QByteArray("XY")
                              << QStringLiteral("dUderuVud");
        QTest::newRow("rtf") << QStringLiteral("asrtf")
                             << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 XY}")
                             << QStringLiteral("Arial");
    }
    void insertReplacesTheSelection()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, content);
        QFETCH(QString, insertedFace);
        start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("abcdef"), QStringLiteral("dUderuVud"), 12);
        // Selects "bc" (start 1, length 2), which the insert replaces: "a" + "XY" + "def" gives
        // "aXYdef".
        doc->rtfText()->select(1, 2);
        const QString file = m_dir->filePath(QStringLiteral("insert.file"));
        testing::writeAll(file, content);
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->action(command)->trigger();
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("aXYdef"));
        // The same range now covers the inserted "XY".
        doc->rtfText()->select(1, 2);
        QCOMPARE(doc->rtfText()->selFontName().value_or(QString()), insertedFace);
        QCOMPARE(m_main->ActiveForm(), doc);
    }

    void everyHelpItemOpensItsShippedDocument_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("overview") << QStringLiteral("overview") << QStringLiteral("Overview.pdz");
        QTest::newRow("typing") << QStringLiteral("typinglesson") << QStringLiteral("typing.pdz");
        QTest::newRow("keys") << QStringLiteral("ShortcutKeys")
                              << QStringLiteral("Shortcut_Keys.pdz");
        QTest::newRow("faq") << QStringLiteral("faq") << QStringLiteral("FAQ.pdz");
        QTest::newRow("concept") << QStringLiteral("Concept") << QStringLiteral("The_Concept.pdz");
    }
    void everyHelpItemOpensItsShippedDocument()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        const QString shipped = QStringLiteral(PELAPAD_SHIPPED_DATA "/") + file;
        const QByteArray bytes = testing::readAll(shipped);
        // Each shipped help file must be RTF declaring code page 1252.
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        // Windows-1252 through and through: nothing but 7-bit bytes and \'hh escapes.
        for (char c : bytes)
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, qPrintable(file));
        start();
        // The shipped file is copied to its programFile path, and the new document's caption is
        // expected to be that same path.
        QVERIFY(QFile::copy(shipped, platform::programFile(file)));
        // A document is already open, yet the help item still adds a window of its own.
        m_main->LoadNewDoc();
        const int before = int(m_main->mdiArea()->subWindowList().size());
        m_main->action(item)->trigger();
        QCOMPARE(int(m_main->mdiArea()->subWindowList().size()), before + 1);
        document::frmDocument *doc = m_main->ActiveForm();
        QCOMPARE(doc->Caption(), platform::programFile(file));
        // More than 400 characters shows the content really loaded, not just an empty window.
        QVERIFY(doc->rtfText()->textLength() > 400);
        // Opening a help document shows no message.
        QCOMPARE(m_dialogs.messages().size(), 0);
    }

    void keywordHelpNamesEveryTag()
    {
        start();
        trigger("mnu_keywords");
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, platform::MsgIcon::Information);
        // Each listed tag must appear in the single information message.
        for (const char *word : { "URL:", "MailTo:", "<keywords_on>", "<time>", "<date>", "<pdz>",
                 "<fonts>", "<filelen>", "<path>", "<nourl>", "<noimg>" })
            QVERIFY2(messages[0].prompt.contains(QString::fromLatin1(word)), word);
    }
};

QTEST_MAIN(tst_Openers)
#include "tst_openers.moc"
