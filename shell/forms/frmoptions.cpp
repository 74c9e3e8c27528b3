/*
 * Builds the Preferences window, a tab bar over four pages (startup options, program info, HTML
 * template choice and file-type registration) with OK, Cancel and Apply below. The constructor
 * builds every page and then calls Form_Load, which fills the lists and check boxes from the saved
 * startup options while a progress window shows and the main window is locked through the Frame.
 * The check boxes and font lists reach the settings only through cmdApply_Click, which OK also
 * calls. The template buttons and the registration buttons act at once. The tab bar and
 * Form_KeyDown both switch pages through tbsOptions_Click.
 */
#include "shell/forms/frmoptions.h"

#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/fontfamilies.h"
#include "platform/richtext/keypreview.h"
#include "platform/settings/settings.h"
#include "platform/windows/ownership.h"
#include "shell/core/filetypes.h"
#include "shell/core/options.h"
#include "shell/core/systeminfo.h"
#include "shell/forms/frmprogress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace pelapad::shell {

namespace keys = platform::keys;

namespace {

// Turns a null-terminated UTF-16 literal into a QString; the char16_t tables below are read
// through it.
QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Each named child can be found later by its object name, as its caption and its name differ.
QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel *label(const QString &caption, const QString &name, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Form_Load lists the templates in this folder; if it does not exist, the list is disabled.
QString templatesFolder()
{
    return platform::programFile(u"web_templates");
}

} // namespace

// WA_DeleteOnClose makes every close(), from OK, Cancel or Escape, also delete the window.
frmOptions::frmOptions(platform::AppContext &context, Frame frame, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_frame(std::move(frame))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_tbsOptions = new QTabBar(this);
    m_tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    const std::pair<const char16_t *, const char16_t *> tabs[]
        = { { u"Startup And File Management", u"g1" }, { u"Info", u"g2" }, { u"Publishing", u"g3" },
              { u"File Types", u"g4" } };
    auto *pages = new QWidget(this);
    // The pages share one plain box layout rather than a stacked one; because tbsOptions_Click
    // hides every page but the selected one, only that page takes the space.
    auto *stack = new QHBoxLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    // Tab i and m_pages[i] share the index i, which tbsOptions_Click relies on when it compares
    // the tab bar's current index to each page.
    for (std::size_t i = 0; i < 4; ++i) {
        const int at = m_tbsOptions->addTab(str(tabs[i].first));
        m_tbsOptions->setTabData(at, str(tabs[i].second));
        auto *page = new QWidget(pages);
        page->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        stack->addWidget(page);
        m_pages[i] = page;
    }
    buildStartupPage(m_pages[0]);
    buildInfoPage(m_pages[1]);
    buildPublishingPage(m_pages[2]);
    buildFileTypesPage(m_pages[3]);

    m_cmdOK = button(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    m_cmdCancel = button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    m_cmdApply = button(QStringLiteral("Apply"), QStringLiteral("cmdApply"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdApply);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tbsOptions);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(m_cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(m_tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);
    auto *preview = new richtext::KeyPreview(this);
    connect(preview, &richtext::KeyPreview::KeyDown, this, &frmOptions::Form_KeyDown);
    // Called last because it fills widgets that only the build functions above create.
    Form_Load();
}

void frmOptions::buildStartupPage(QWidget *page)
{
    m_combo1 = new QComboBox(page);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo2 = new QComboBox(page);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    const std::pair<const char16_t *, const char16_t *> boxes[] = {
        { u"Check1", u"Show Tips At Startup" },
        { u"Check2", u"Open New Window At Startup" },
        { u"Check3", u"Show Tips When File Is Opened At Startup" },
        { u"Check4", u"Open New Window For Separate Process" },
        { u"Check5", u"Quick Bookmark" },
        { u"Check6", u"Related Fonts" },
    };
    // m_check[i] is Check(i+1); this index order is the one Form_Load's values array and
    // cmdApply_Click's fields use.
    for (std::size_t i = 0; i < 6; ++i) {
        m_check[i] = new QCheckBox(str(boxes[i].second), page);
        m_check[i]->setObjectName(str(boxes[i].first));
    }
    auto *grid = new QVBoxLayout(page);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(new QLabel(QStringLiteral("Startup Font :"), page));
    fonts->addWidget(m_combo1, 1);
    fonts->addWidget(new QLabel(QStringLiteral("Startup Font Size :"), page));
    fonts->addWidget(m_combo2);
    grid->addLayout(fonts);
    // Only the on-screen order changes (tips, tips with a file, new window, separate process); the
    // indexes that load and save use stay 0 to 3.
    for (std::size_t i : { 0u, 2u, 1u, 3u })
        grid->addWidget(m_check[i]);
    auto *frame = new QGroupBox(QStringLiteral("Close After Insert"), page);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *inFrame = new QHBoxLayout(frame);
    inFrame->addWidget(m_check[4]);
    inFrame->addWidget(m_check[5]);
    grid->addWidget(frame);
    grid->addStretch();
}

void frmOptions::buildInfoPage(QWidget *page)
{
    auto *grid = new QVBoxLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Original ExeName : pelapad"), page));
    // Only a prefix: Form_Load appends the program folder to this caption.
    m_label7 = label(QStringLiteral("Programme Location : "), QStringLiteral("Label7"), page);
    m_label7->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_label7);
    // The files the program writes live apart from the program on this system.
    auto *dataLocation = label(QStringLiteral("Data Location : ") + platform::dataFolder() + u'/',
        QStringLiteral("Label11"), page);
    dataLocation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(dataLocation);
    for (const char16_t *line :
        { u"Version : 1.0", u"Recent List : recent.txt", u"Bookmarked List : Bookmarked.txt",
            u"Tips List : tips.txt", u"Font Tables : fonts.db , fonts1.db" })
        grid->addWidget(new QLabel(str(line), page));
    grid->addStretch();
}

void frmOptions::buildPublishingPage(QWidget *page)
{
    m_file1 = new QListWidget(page);
    m_file1->setObjectName(QStringLiteral("File1"));
    // Form_Load appends a space and the saved template; Command1 and Command3 later replace the
    // whole text.
    m_label10 = label(QStringLiteral("Current :"), QStringLiteral("Label10"), page);
    // Never shown: it only holds the text that Command2_Click puts in a message box.
    m_label9 = label(str(kTemplateHelp), QStringLiteral("Label9"), page);
    m_label9->hide();
    auto *set = button(QStringLiteral("Set This"), QStringLiteral("Command1"), page);
    auto *setDefault = button(QStringLiteral("Set Default"), QStringLiteral("Command3"), page);
    auto *help = button(
        QStringLiteral("How Can I Make My Own Web Template ?"), QStringLiteral("Command2"), page);
    auto *grid = new QVBoxLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Choose A Template For HTML Publishing :"), page));
    auto *row = new QHBoxLayout;
    row->addWidget(m_file1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(set);
    side->addWidget(setDefault);
    side->addStretch();
    row->addLayout(side);
    grid->addLayout(row, 1);
    grid->addWidget(m_label10);
    grid->addWidget(help);
    connect(set, &QPushButton::clicked, this, &frmOptions::Command1_Click);
    connect(setDefault, &QPushButton::clicked, this, &frmOptions::Command3_Click);
    connect(help, &QPushButton::clicked, this, &frmOptions::Command2_Click);
}

void frmOptions::buildFileTypesPage(QWidget *page)
{
    auto *text = new QLabel(
        QStringLiteral(
            "You Can Open .RTF And .PDZ Files In Pelapad By Openning Them In Your File Manager. To "
            "Register .RTF And .PDZ File Types Click Below."),
        page);
    text->setWordWrap(true);
    auto *rtf
        = button(QStringLiteral("Register .RTF File Types"), QStringLiteral("Command4"), page);
    auto *pdz
        = button(QStringLiteral("Register .PDZ File Types"), QStringLiteral("Command5"), page);
    auto *picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QIcon(platform::programFile(u"pelapad.png")).pixmap(48, 48));
    auto *grid = new QVBoxLayout(page);
    grid->addWidget(picture);
    grid->addWidget(text);
    grid->addWidget(rtf);
    grid->addWidget(pdz);
    grid->addStretch();
    connect(rtf, &QPushButton::clicked, this, &frmOptions::Command4_Click);
    connect(pdz, &QPushButton::clicked, this, &frmOptions::Command5_Click);
}

void frmOptions::Form_Load()
{
    // Placed where it is opened, at the size it shows with (centred on the frame).
    m_tbsOptions->setCurrentIndex(0);
    // The tab bar may already be at index 0, in which case no currentChanged is emitted, so the
    // pages are shown and hidden by a direct call.
    tbsOptions_Click();

    // processEvents below can handle events that close, and so delete, this window; the guard
    // tells whether it is still there afterwards.
    QPointer<frmOptions> self(this);
    auto *progress = new frmProgress(m_context);
    platform::setOwner(progress, this);
    progress->setText(QStringLiteral("Loading Settings ...."));
    progress->setValue(100);
    // The lock is optional: an empty Frame member is skipped, here and when it is released.
    if (m_frame.setMainEnabled)
        m_frame.setMainEnabled(this, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress->show();
    // Lets the progress window and the wait cursor show before the slow font listing.
    QCoreApplication::processEvents();

    if (self) {
        QStringList faces = richtext::installedFamilies();
        faces.sort(Qt::CaseInsensitive);
        m_combo1->addItems(faces);
        const StartupOptions options = readStartupOptions();
        // A face that is not installed cannot be chosen: the list then shows none.
        m_combo1->setCurrentIndex(m_combo1->findText(options.face, Qt::MatchFixedString));
        // If the saved size is not in the list, findText gives -1 and no size is selected.
        m_combo2->addItems(startupSizeList(options.size));
        m_combo2->setCurrentIndex(m_combo2->findText(options.size));
        // Same order as m_check: values[i] goes to Check(i+1).
        const bool values[] = { options.showTips, options.openNewWindow, options.showTipsWithFile,
            options.openNewWindowSeparate, options.closeQuickList, options.closeRelatedList };
        for (std::size_t i = 0; i < 6; ++i)
            m_check[i]->setChecked(values[i]);
        m_label7->setText(m_label7->text() + platform::programFolder() + u'/');
        m_label10->setText(m_label10->text() + u' ' + platform::readSetting(keys::WebTemplate));
    }

    // The progress window, the cursor and the main window's lock are undone whether or not this
    // window still exists.
    progress->close();
    delete progress;
    QApplication::restoreOverrideCursor();
    if (m_frame.setMainEnabled)
        m_frame.setMainEnabled(this, true);
    if (!self)
        return;

    const QDir folder(templatesFolder());
    if (folder.exists()) {
        // Only .html and .htm files, sorted by name; subfolders are left out.
        const QStringList pages = folder.entryList(
            { QStringLiteral("*.html"), QStringLiteral("*.htm") }, QDir::Files, QDir::Name);
        m_file1->addItems(pages);
    } else {
        m_file1->setEnabled(false);
    }
}

void frmOptions::cmdApply_Click()
{
    StartupOptions options;
    options.showTips = m_check[0]->isChecked();
    options.openNewWindow = m_check[1]->isChecked();
    options.showTipsWithFile = m_check[2]->isChecked();
    options.openNewWindowSeparate = m_check[3]->isChecked();
    options.closeQuickList = m_check[4]->isChecked();
    options.closeRelatedList = m_check[5]->isChecked();
    // With no face selected (index -1, for example a saved face that is not installed), an empty
    // face is written rather than any leftover text.
    options.face = m_combo1->currentIndex() >= 0 ? m_combo1->currentText() : QString();
    options.size = m_combo2->currentText();
    writeStartupOptions(options);
}

void frmOptions::cmdOK_Click()
{
    // Apply first, because the close that follows deletes the window and its widgets.
    cmdApply_Click();
    close();
}

void frmOptions::cmdCancel_Click()
{
    close();
}

void frmOptions::Command1_Click()
{
    // An item can be current without being selected, so both are required; with neither, the
    // setting is left alone.
    const QListWidgetItem *chosen = m_file1->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    platform::writeSetting(keys::WebTemplate, chosen->text());
    m_label10->setText(QStringLiteral("Current : ") + chosen->text());
}

void frmOptions::Command3_Click()
{
    // The literal "Default" is stored as the template name, the same way a chosen file's name
    // would be.
    platform::writeSetting(keys::WebTemplate, QStringLiteral("Default"));
    m_label10->setText(QStringLiteral("Current : Default"));
}

void frmOptions::Command2_Click()
{
    // The help text comes from the hidden Label9.
    platform::WindowDialogs(*m_context.dialogs, this)
        .msgBox(m_label9->text(), platform::MsgButtons::OKOnly, platform::MsgIcon::None,
            str(platform::kProgramTitle));
}

void frmOptions::registerType(const QString &ext)
{
    // Without a process service the buttons do nothing and report nothing.
    if (!m_frame.processes)
        return;
    // An empty programPath registers this running executable.
    const QString program = m_frame.programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                          : m_frame.programPath;
    FileTypeRegistrar registrar(*m_frame.processes, FileTypeRegistrar::userDataHome(), program,
        platform::programFile(kIconFile), pathFinder());
    platform::WindowDialogs dialogs(*m_context.dialogs, this);
    RegisterFileType(ext, registrar, dialogs);
}

void frmOptions::Command4_Click()
{
    registerType(QStringLiteral(".rtf"));
}

void frmOptions::Command5_Click()
{
    registerType(QStringLiteral(".pdz"));
}

void frmOptions::tbsOptions_Click()
{
    const int selected = m_tbsOptions->currentIndex();
    // The selected page is both shown and enabled; every other page is hidden and disabled, so its
    // widgets take no focus.
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        QWidget *page = m_pages[static_cast<std::size_t>(i)];
        page->setVisible(i == selected);
        page->setEnabled(i == selected);
    }
}

void frmOptions::Form_KeyDown(int &keyCode, int &shift)
{
    // Only key code 9 with shift state 2 is handled; any other key goes on untouched.
    if (keyCode != 9 || shift != 2)
        return;
    const int next = m_tbsOptions->currentIndex() + 1;
    // Wraps around: with four tabs, index 3 gives next 4, which is at least count(), so index 0 is
    // chosen; the tab bar's currentChanged then runs tbsOptions_Click.
    m_tbsOptions->setCurrentIndex(next >= m_tbsOptions->count() ? 0 : next);
    // The key code is passed by reference, so zeroing it changes the caller's value once the key
    // is used.
    keyCode = 0;
}

void frmOptions::keyPressEvent(QKeyEvent *event)
{
    // Escape acts as Cancel: the window closes without applying the check boxes or fonts.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pelapad::shell
