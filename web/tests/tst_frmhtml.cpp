// The web-page commands on the real main window: the File menu items, the toolbar's button and
// drop-down item, the options window and the preview, with a fake presenter and browser.

#include "../../mainwindow/tests/framefixture.h"

#include "platform/desktop/desktopopener.h"
#include "platform/rtf/rtf.h"
#include "web/forms/frmhtml.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

using namespace pelapad;
using pelapad::testing::readAll;
using pelapad::testing::writeAll;

// The fixture supplies the main window, services, context, fake dialogs, temporary directory and
// document helpers used below.
class tst_frmHTML : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    platform::FakeDesktopOpener m_opener;

    // The fake opener is put into the services before start(), so every page the started window
    // opens lands in m_opener.opened.
    mainwindow::frmMain &startWeb()
    {
        m_services.desktop = &m_opener;
        start();
        return *m_main;
    }

    // Returns null when triggering the action left no options window open.
    web::frmHTML *openOptions()
    {
        m_main->action(QStringLiteral("shtml"))->trigger();
        return m_main->frmHTMLForm();
    }

    // Finds the button by object name and clicks it through Qt, so its connected slot runs as it
    // would for a user.
    static void click(QWidget *form, const char16_t *name)
    {
        form->findChild<QPushButton *>(QString::fromUtf16(name))->click();
    }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        m_opener.opened.clear();
        // The options window lists this folder; missingTemplatesFolderFallsBackToDefault removes
        // it again.
        QDir().mkpath(platform::programFile(u"web_templates"));
    }
    void cleanup() { tearDownFrame(); }

    void fileMenuAndToolbarCarryTheWebCommands()
    {
        startWeb();
        QMenu *file = m_main->menu(QStringLiteral("mnuFile"));
        QStringList names;
        for (QAction *a : file->actions())
            names << a->objectName();
        const qsizetype image = names.indexOf(u"save_image"_qs);
        // The two web items must directly follow save_image. If save_image were absent, indexOf
        // gives -1 and mid(0, 2) compares the menu's first two items instead.
        QCOMPARE(names.mid(image + 1, 2), (QStringList { u"shtml"_qs, u"previewhtml"_qs }));
        QCOMPARE(m_main->action(u"shtml"_qs)->text(), u"Save as &HTML"_qs);
        QCOMPARE(m_main->action(u"previewhtml"_qs)->text(), u"Preview In Web Browser"_qs);
        QVERIFY(m_main->action(u"shtml"_qs)->isEnabled());
        QVERIFY(m_main->action(u"previewhtml"_qs)->isEnabled());

        // The toolbar's button and the Save drop-down's "As &HTML" open the options window.
        QAction *html = m_main->button(u"html"_qs);
        QVERIFY(html->isEnabled());
        html->trigger();
        QVERIFY(m_main->frmHTMLForm());
        m_main->frmHTMLForm()->Command5_Click();
        // Polls while the event loop runs, since the form is not gone straight after the cancel
        // click.
        QTRY_VERIFY(!m_main->frmHTMLForm());
        // The Save drop-down's "As &HTML" item, reached by its object name.
        QAction *a6 = m_main->findChild<QAction *>(u"tbToolBar_a6"_qs);
        QVERIFY(a6->isEnabled());
        a6->trigger();
        QVERIFY(m_main->frmHTMLForm());
        m_main->frmHTMLForm()->Command5_Click();
    }

    void optionsWindowPresetsFromTagsAndSettings()
    {
        startWeb();
        // The document's <NoUrl> and <keywords_on> tags preset the check boxes: Check2 is cleared
        // and locked, and Check3 is set and locked.
        newDocument(u"a <NoUrl> b <keywords_ON>"_qs, u"Tahoma"_qs, 12);
        platform::writeSetting(platform::keys::WebPic, u"100"_qs);
        platform::writeSetting(platform::keys::WebWeft, u"0"_qs);
        platform::writeSetting(platform::keys::WebTemplate, u"a_very_long_template_name.html"_qs);
        writeAll(platform::programFile(u"web_templates/a_very_long_template_name.html"),
            "::Text::::fontface::");
        writeAll(platform::programFile(u"web_templates/plain.htm"), "::Text::::fontface::");
        // Cleared on purpose, to show that opening the options resets the flags.
        m_context.htmlExportFlags.LinksOn = false;
        web::frmHTML *form = openOptions();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"HTML Output Settings"_qs);
        // The main window stays disabled while the options window is open.
        QVERIFY(!m_main->isEnabled());
        QVERIFY2(m_context.htmlExportFlags.LinksOn, "the command resets the flags");
        QVERIFY(form->Check(1)->isChecked() && form->Check(1)->isEnabled());
        QVERIFY(!form->Check(2)->isChecked() && !form->Check(2)->isEnabled());
        QVERIFY(form->Check(3)->isChecked() && !form->Check(3)->isEnabled());
        QVERIFY(!form->Check(4)->isChecked());
        QVERIFY(!form->Check(6)->isEnabled());
        // A stored WebPic of "100" appears as 10 on the slider and in the frame title.
        QCOMPARE(form->Slider1()->value(), 10);
        QCOMPARE(form->Frame3()->title(), u"Image Quality ( 10% )"_qs);
        // The label keeps only the first 15 characters of a long template name.
        QCOMPARE(form->Label1()->text(), u"Current: a_very_long_tem"_qs);
        QCOMPARE(form->File1()->count(), 2);
        QCOMPARE(form->File1()->currentItem()->text(), u"a_very_long_template_name.html"_qs);
        QVERIFY(m_dialogs.messages().isEmpty());

        // Apply Style off: the message, and Ask User follows it.
        form->Check(4)->setChecked(true);
        QCOMPARE(m_dialogs.messages().last().prompt,
            u"Font Embedding for dUderuVud,MenduvakWeb and Dadode is turned On."_qs);
        QVERIFY(form->Check(6)->isEnabled());
        form->Check(4)->setChecked(false);
        QCOMPARE(m_dialogs.messages().last().prompt,
            u"Font Embedding for dUderuVud,MenduvakWeb and Dadode is turned Off."_qs);
        QVERIFY(!form->Check(6)->isEnabled());

        // Apply and Use Default.
        form->File1()->setCurrentRow(1);
        click(form, u"Command2");
        QCOMPARE(platform::readSetting(platform::keys::WebTemplate), u"plain.htm"_qs);
        QCOMPARE(form->Label1()->text(), u"Current: plain.htm"_qs);
        click(form, u"Command3");
        QCOMPARE(platform::readSetting(platform::keys::WebTemplate), u"Default"_qs);
        form->File1()->clearSelection();
        // Apply with nothing selected only explains what to do.
        click(form, u"Command2");
        QCOMPARE(m_dialogs.messages().last().prompt,
            u"First select a web template from the list and then click Select !"_qs);

        // Cancel keeps the stored choices and gives the main window back.
        click(form, u"Command5");
        QVERIFY(m_main->isEnabled());
        QCOMPARE(platform::readSetting(platform::keys::WebPic), u"100"_qs);
        QCOMPARE(platform::readSetting(platform::keys::WebWeft), u"0"_qs);
    }

    void missingTemplatesFolderFallsBackToDefault()
    {
        startWeb();
        // With no templates folder the list and Apply are disabled, and a stored template name is
        // reset to "Default".
        QDir(platform::programFile(u"web_templates")).removeRecursively();
        platform::writeSetting(platform::keys::WebTemplate, u"plain.htm"_qs);
        web::frmHTML *form = openOptions();
        QVERIFY(!form->File1()->isEnabled());
        QVERIFY(!form->findChild<QPushButton *>(u"Command2"_qs)->isEnabled());
        QCOMPARE(platform::readSetting(platform::keys::WebTemplate), u"Default"_qs);
        QCOMPARE(form->Label1()->text(), u"Current: Default"_qs);
        click(form, u"Command5");
    }

    void continueSavesTheChosenFileAndLeavesTheDocumentAlone()
    {
        startWeb();
        document::frmDocument *doc = newDocument(u"hello <time> http://x.org"_qs, u"Tahoma"_qs, 12);
        // Marked clean, with its RTF and undo state captured, to show the export works on a copy
        // and never edits the document.
        doc->setModifiedState(document::ModifiedState::Clean);
        const QByteArray before = doc->rtfText()->textRTF();
        const bool couldUndo = doc->rtfText()->canUndo();
        web::frmHTML *form = openOptions();
        form->Check(2)->setChecked(false); // no links
        form->Check(3)->setChecked(true); // keywords
        form->Slider1()->setValue(77);
        const QString target = m_dir->path() + u"/page.html"_qs;
        // Continue (Command4) asks for a file through the save dialog; this scripted answer
        // supplies the target.
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        click(form, u"Command4");
        QTRY_VERIFY(!m_main->frmHTMLForm());
        QVERIFY(m_main->isEnabled());
        // The slider and check box choices are stored when Continue is pressed.
        QCOMPARE(platform::readSetting(platform::keys::WebPic), u"77"_qs);
        QCOMPARE(platform::readSetting(platform::keys::WebWeft), u"1"_qs);
        QCOMPARE(platform::readSetting(platform::keys::WebUser), u"1"_qs);
        QCOMPARE(m_opener.opened, QStringList { target });
        const QByteArray page = readAll(target);
        QVERIFY(page.contains("charset=x-user-defined"));
        QVERIFY(page.contains("hello "));
        // Keywords on replaces the <time> tag, and links off leaves the address as plain text.
        QVERIFY2(!page.contains("<time>"), "keywords on");
        QVERIFY2(!page.contains("<a href=http://x.org>"), "links off");
        QCOMPARE(doc->rtfText()->textRTF(), before);
        QCOMPARE(doc->rtfText()->canUndo(), couldUndo);
        QCOMPARE(doc->ModifiedState(), document::ModifiedState::Clean);
        // The output folder is not left set after a save.
        QVERIFY(m_context.HtmlOutputFolder.isEmpty());
    }

    void previewOpensTheTempPage()
    {
        startWeb();
        document::frmDocument *doc = newDocument(u"<b>"_qs, u"dUderuVud"_qs, 12);
        const QByteArray before = doc->rtfText()->textRTF();
        // Two answers are queued: OK for the notice, and No to the embedding question that a
        // dUderuVud document brings.
        m_dialogs.answerMessage(platform::MsgAnswer::OK);
        m_dialogs.answerMessage(platform::MsgAnswer::No); // no font embedding
        m_main->action(u"previewhtml"_qs)->trigger();
        const QString page = platform::dataFolder() + u"/Temp/temp.html"_qs;
        QCOMPARE(m_opener.opened, QStringList { page });
        // The typed "<b>" reaches the temporary page escaped, and without embedding the page has
        // no createbreak code.
        QVERIFY(readAll(page).contains("color=#000000>&lt;b&gt;"));
        QVERIFY(!readAll(page).contains("createbreak"));
        QCOMPARE(doc->rtfText()->textRTF(), before);
        QVERIFY(m_main->isEnabled());
        // Zero means every dialog shown had a scripted answer.
        QCOMPARE(m_dialogs.unscriptedCalls(), 0);
    }

    void previewWithoutDocumentDoesNothing()
    {
        startWeb();
        // With no document open the preview writes nothing, opens nothing and shows no message.
        m_main->previewhtml_Click();
        QVERIFY(m_opener.opened.isEmpty());
        QVERIFY(m_dialogs.messages().isEmpty());
    }
};

QTEST_MAIN(tst_frmHTML)
#include "tst_frmhtml.moc"
