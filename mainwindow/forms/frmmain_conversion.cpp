// The main window's conversion commands: the Convert Fonts dialog (F8) and the whole-document
// converter, the Apple, SLS and Dumlor imports and exports, and the Tools menu's windows that
// work on Sinhala faces (typing console, font tables, font chooser).

#include "mainwindow/forms/frmmain.h"

#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmconsole.h"
#include "encodings/forms/frmfont.h"
#include "encodings/forms/frmrich.h"
#include "encodings/forms/frmtables.h"

#include <QAction>
#include <QMenu>

namespace pelapad::mainwindow {

void frmMain::connectConversionCommands()
{
    connectItems({ { menu::convert, &frmMain::convert_Click },
        { menu::appletext, &frmMain::appletext_Click },
        { menu::SinhalaFonts, &frmMain::SinhalaFonts_Click },
        { menu::fonttable, &frmMain::fonttable_Click },
        { menu::openword, &frmMain::openword_Click },
        { menu::open_msword, &frmMain::open_msword_Click },
        { menu::saveWord, &frmMain::saveWord_Click },
        { menu::open_text, &frmMain::open_text_Click }, { menu::astext, &frmMain::astext_Click },
        { menu::asrtf, &frmMain::asrtf_Click },
        { menu::using_keywords, &frmMain::using_keywords_Click },
        { menu::mnu_keywords, &frmMain::mnu_keywords_Click } });
    for (int i = 1; i <= 4; ++i)
        connectIndexed(menu::item(menu::mnu_import_SLS, i), i, &frmMain::mnu_import_SLS_Click);
    connectIndexed(menu::mnuConsole_1, 1, &frmMain::mnuConsole_Click);
    enableConversionButtons();
}

void frmMain::enableConversionButtons()
{
    m_buttons.value(QStringLiteral("convert"))->setEnabled(true);
    for (QAction *item : m_buttons.value(QStringLiteral("Open"))->menu()->actions()) {
        if (item->data().toString() == u"a8")
            item->setEnabled(true);
    }
}

encodings::frmRich *frmMain::frmRichForm()
{
    if (!m_frmRich) {
        m_frmRich = new encodings::frmRich(*m_presenter, lockSetter(), *Timer(14));
        // It locks the frame while it converts, and its result comes to the frame.
        platform::setOwner(m_frmRich, this);
    }
    return m_frmRich;
}

encodings::ConversionWindows &frmMain::conversionWindows()
{
    if (!m_conversionWindows)
        m_conversionWindows = std::make_unique<encodings::ConversionWindows>(conversionHost());
    return *m_conversionWindows;
}

encodings::DocumentHost frmMain::conversionHost()
{
    encodings::DocumentHost host;
    host.dialogs = m_presenter;
    host.frame = this;
    host.mainLock = lockSetter();
    host.activeDocument = [this] { return ActiveForm(); };
    host.newDocument = [this] { return LoadNewDoc(); };
    host.ruleDocument = [this] {
        const DocumentRef doc = m_opener.ruleDocument(Opener::SlsConversion);
        return doc ? static_cast<FrameDocument &>(*doc).window() : nullptr;
    };
    host.installedFaces = m_services.installedFaces;
    host.timer5 = Timer(5);
    host.timer13 = Timer(13);
    return host;
}

void frmMain::convertrtf_Click()
{
    m_conversion.convertRichText();
}

void frmMain::wordapple_Click()
{
    m_conversion.richAppleText();
}

void frmMain::Timer14_Timer()
{
    m_conversion.richTextConverted();
}

void frmMain::convert_Click()
{
    m_conversion.convertText();
}

void frmMain::appletext_Click()
{
    m_conversion.appleText();
}

void frmMain::mnu_import_SLS_Click(int index)
{
    m_conversion.sls(index);
}

void frmMain::Timer5_Timer()
{
    m_conversion.textConverted();
}

void frmMain::Timer17_Timer()
{
    m_conversion.appleTextDeferred();
}

void frmMain::SinhalaFonts_Click()
{
    // Owned by the frame it is opened from: the window manager then gives it the activation back
    // when its own message closes, as it does to any window an owned dialog leaves.
    encodings::frmFont *fonts = conversionWindows().fontForm();
    platform::setOwner(fonts, this);
    bringUp(fonts, this);
}

void frmMain::fonttable_Click()
{
    bringUp(conversionWindows().tablesForm(), this);
}

void frmMain::mnuConsole_Click(int index)
{
    if (index == 1)
        bringUp(conversionWindows().consoleForm(), this);
}

} // namespace pelapad::mainwindow
