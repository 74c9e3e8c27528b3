// Word documents and the other openers of File > Export/Import: plain text as a new document,
// a text or RTF file inserted at the caret, and the keyword help of the web export.

#include "mainwindow/forms/frmmain.h"

namespace pelapad::mainwindow {

void frmMain::OpenWordDocument(const QString &path)
{
    m_file.openWordDocument(path);
}

bool frmMain::SaveAsWordDocument(const QString &path)
{
    return m_file.saveAsWordDocument(path);
}

void frmMain::openword_Click()
{
    m_file.openWord();
}

void frmMain::open_msword_Click()
{
    m_file.openInOutsideProgram();
}

void frmMain::saveWord_Click()
{
    m_file.saveWord();
}

void frmMain::open_text_Click()
{
    m_file.openText();
}

void frmMain::astext_Click()
{
    m_insert.insertFile(false);
}

void frmMain::asrtf_Click()
{
    m_insert.insertFile(true);
}

void frmMain::using_keywords_Click()
{
    raise();
    activateWindow();
    m_mail.keywordHelp();
}

void frmMain::mnu_keywords_Click()
{
    using_keywords_Click();
}

} // namespace pelapad::mainwindow
