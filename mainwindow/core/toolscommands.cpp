/*
 * Carries out the Tools commands through the frame, with timer Tags carrying state between calls.
 * Timer6's Tag holds the find text, which findNext fills and findNextJob searches for. Timer3's
 * Tag holds the bookmarked entry that bookmarkTick inserts, and Timer12's carries the selection's
 * face to the character window. The quick lists tag their menu item, let events run, then send the
 * document a key.
 */
#include "mainwindow/core/toolscommands.h"

#include "mainwindow/core/findcommands.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pelapad::mainwindow {

void ToolsCommands::find()
{
    // newDocument's result isn't checked here, so doc below can still be null.
    if (!m_frame.activeDocument())
        m_frame.newDocument();
    const DocumentRef doc = m_frame.activeDocument();
    QString text = doc ? doc->text().selText() : QString();
    // Falls back in order: selection, then the last find text, then the clipboard.
    if (text.isEmpty())
        text = m_frame.timer(6).Tag();
    if (text.isEmpty())
        text = QGuiApplication::clipboard()->text();
    m_frame.showFindWindow(text);
}

void ToolsCommands::findNext()
{
    platform::FormTimer &timer6 = m_frame.timer(6);
    // A find text already set is kept; only an empty one takes the current selection.
    if (timer6.Tag().isEmpty()) {
        if (const DocumentRef doc = m_frame.activeDocument())
            timer6.setTag(doc->text().selText());
    }
    timer6.setEnabled(true);
}

void ToolsCommands::findNextJob()
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        if (mainwindow::findNextJob(doc->text(), m_frame.timer(6).Tag())
            == FindNextJobResult::Finished)
            m_frame.presenter().msgBox(finishedSearchingMessage(), platform::MsgButtons::OKOnly,
                platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
    }
    // The timer is switched off after one job, with or without a document, so each F3 searches
    // once.
    m_frame.timer(6).setEnabled(false);
}

void ToolsCommands::insertCharacter()
{
    // Timer12's Tag is only a carrier here; the timer stays off.
    if (const DocumentRef doc = m_frame.activeDocument())
        m_frame.timer(12).setTag(doc->text().selFontName().value_or(QString()));
    characterWindow();
}

void ToolsCommands::characterWindow()
{
    // When no document is open and none can be made, no window opens.
    if (!m_frame.activeDocument() && !m_frame.newDocument())
        return;
    m_frame.showCharacterWindow();
}

void ToolsCommands::bookmarks()
{
    if (!m_frame.activeDocument())
        m_frame.newDocument();
    m_frame.showBookmarkWindow();
}

void ToolsCommands::bookmarkTick()
{
    // Two ticks per run: on "0" Timer3's Tag replaces the selection and the phase flips to "1".
    // The next tick flips it back, shows the window and stops Timer3.
    if (Label1 == u"0") {
        if (const DocumentRef doc = m_frame.activeDocument())
            doc->text().setSelText(m_frame.timer(3).Tag());
        Label1 = QStringLiteral("1");
        return;
    }
    Label1 = QStringLiteral("0");
    m_frame.showBookmarkWindow();
    m_frame.timer(3).setEnabled(false);
}

void ToolsCommands::quickList()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        doc->arm(DocumentHandle::Step::QuickList);
}

void ToolsCommands::relatedList()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        doc->arm(DocumentHandle::Step::RelatedList);
}

void ToolsCommands::listRequest(menu::Name item, int keyCode)
{
    // The tag goes on before events run and the key is sent, so the document's key handler finds
    // the request pending.
    m_frame.setMenuItemTag(item, QStringLiteral("1"));
    if (!letEventsRun(m_frame))
        return;
    if (const DocumentRef doc = m_frame.activeDocument())
        doc->keyDown(keyCode);
}

void ToolsCommands::bookmarkedList()
{
    listRequest(menu::mnu_tools_bookmarked, 117); // F6
}

void ToolsCommands::companionFonts()
{
    listRequest(menu::mnu_CompanionFonts, 118); // F7
}

std::optional<QString> ToolsCommands::lastPluginCaption(const QString &setting)
{
    if (setting == u"None")
        return std::nullopt;
    // Dropping the last 5 characters removes ".sdll", e.g. "Name_Of_Plugin.sdll" gives "&Last
    // Used: Name Of Plugin".
    QString name = setting.left(setting.size() - 5);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("&Last Used: ") + name;
}

QString ToolsCommands::lastPluginSetting(const QString &caption)
{
    QString name = caption;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    // mid(1) drops the caption's first character, the '&', e.g. "&Name Of Plugin" gives
    // "Name_Of_Plugin.sdll".
    return name.mid(1) + QStringLiteral(".sdll");
}

} // namespace pelapad::mainwindow
