// frmMain's File menu: open, save, print and the recent files.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "platform/windows/ownership.h"
#include "shell/core/fileprocs.h"
#include "shell/forms/frmrecent.h"

#include <QAction>

namespace pelapad::mainwindow {

void frmMain::connectFileCommands()
{
    connectItems({ { menu::mnuFileOpen, &frmMain::mnuFileOpen_Click },
        { menu::recent, &frmMain::recent_Click },
        { menu::mnuFileSave, &frmMain::mnuFileSave_Click },
        { menu::mnuFileSaveAs, &frmMain::mnuFileSaveAs_Click },
        { menu::mnuFileSaveAll, &frmMain::mnuFileSaveAll_Click },
        { menu::mnuFilePrint, &frmMain::mnuFilePrint_Click } });
    // Each lambda captures its own i, so recent-file slot 3 calls mnuFileMRU_Click(3).
    for (int i = 1; i <= 5; ++i) {
        QAction *item = &actionOf(menu::item(menu::mnuFileMRU, i));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, i] { mnuFileMRU_Click(i); });
    }
}

void frmMain::mnuFileOpen_Click()
{
    m_file.open();
}

void frmMain::mnuFileSave_Click()
{
    m_file.save();
}

void frmMain::mnuFileSaveAs_Click()
{
    m_file.saveAs();
}

// The result is whatever m_file.saveAs reports for this document's handle.
bool frmMain::saveDocumentAs(document::frmDocument &doc)
{
    return m_file.saveAs(*handleOf(&doc));
}

void frmMain::mnuFileSaveAll_Click()
{
    m_file.saveAsText();
}

void frmMain::mnuFilePrint_Click()
{
    m_print.print();
}

// The deferred runs of Save As, Print and Open.
void frmMain::Timer2_Timer()
{
    // It runs Save As once and then switches itself off. Timer12 and Timer16 do the same for Print
    // and Open.
    mnuFileSaveAs_Click();
    Timer(2)->setEnabled(false);
}

void frmMain::Timer12_Timer()
{
    mnuFilePrint_Click();
    Timer(12)->setEnabled(false);
}

void frmMain::Timer16_Timer()
{
    mnuFileOpen_Click();
    Timer(16)->setEnabled(false);
}

void frmMain::Open_Recent()
{
    // Only entries for files that still exist are kept in the list.
    m_recent = shell::loadRecentList(shell::FileExists);
    for (int i = 1; i <= 5; ++i) {
        QAction *item = &actionOf(menu::item(menu::mnuFileMRU, i));
        // Slots are numbered from 1. With 3 names, slots 1 to 3 are shown and slots 4 and 5 are
        // hidden with empty text and data.
        const bool shown = i <= m_recent.names.size();
        // A file name's "&" is a letter, not the item's accelerator.
        item->setText(shown ? QString(m_recent.names.at(i - 1)).replace(u'&', QStringLiteral("&&"))
                            : QString());
        // The path stored in the item's data is what mnuFileMRU_Click opens.
        item->setData(shown ? m_recent.paths.at(i - 1) : QString());
        item->setVisible(shown);
        // The separator is shown as soon as any slot is shown; nothing here hides it again.
        if (shown)
            actionOf(menu::mnuFileBar5).setVisible(true);
    }
}

void frmMain::mnuFileMRU_Click(int index)
{
    // The lookup uses m_actions.value rather than actionOf, so a missing slot is skipped instead
    // of ending the program.
    if (QAction *item = m_actions.value(menu::item(menu::mnuFileMRU, index)))
        m_file.openRecent(item->data().toString());
}

void frmMain::recent_Click()
{
    auto *window = new shell::frmRecent(m_context, this);
    platform::openWindow(window, this);
}

} // namespace pelapad::mainwindow
