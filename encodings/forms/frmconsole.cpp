/*
 * A top-level window kept above the others, in which typed key codes are linked live by a
 * ConsoleEngine and written back into a plain text box. Each change to the box reaches
 * Text1_Change, which encodes the box text to code-page bytes and passes it, with the selection,
 * to the engine. showEngine then puts the engine's text and selection back while m_syncing is set,
 * so that rewrite does not feed itself. Font changes, undo, redo and the linking switch first
 * bring the engine up to date with syncEngine, set its selection, act, and redraw. Text leaves
 * through a new or the active document, the Continue window, the clipboard or a file.
 */
#include "encodings/forms/frmconsole.h"

#include "document/forms/frmdocument.h"
#include "encodings/core/fonttext.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmcontinue.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/settings/settings.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"
#include "platform/units/twips.h"
#include "shell/core/fileprocs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The engine works on code-page bytes, so text crosses to it through these two conversions.
std::string codes(const QString &text)
{
    return text::encodeText(text).toStdString();
}

QString fromCodes(const std::string &bytes)
{
    return text::decodeBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Text with every line break as one '\n', as the box holds it.
QString boxLines(QString text)
{
    // CR LF must be replaced first: "a\r\nb" becomes "a\nb", whereas replacing lone '\r' first
    // would leave "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // Unicode paragraph and line separators also count as one break each.
    text.replace(QChar(0x2029), u'\n');
    text.replace(QChar(0x2028), u'\n');
    return text;
}

// A twip is 1/1440 inch, scaled by the widget's horizontal logical DPI and truncated to whole
// pixels.
int twipsToPixels(double twips, const QWidget *w)
{
    return int(platform::twipsToPixels(twips, w->logicalDpiX()));
}

const QString kSample = QStringLiteral("fu;k ghsma lrkak'");

} // namespace

// With WA_DeleteOnClose, closing deletes the window. The registry's QPointer then goes null, and
// the next consoleForm call builds and loads a new console.
frmConsole::frmConsole(
    ConversionWindows &windows, const std::optional<QString> &preset, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("frmConsole"));
    setWindowTitle(QStringLiteral("Wijesekara Console"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *bar = new QMenuBar(this);
    buildMenus(bar);
    m_frame1 = named(
        new QGroupBox(QStringLiteral("Wijesekara Console (Current Font: MenduvakApple)"), this),
        QStringLiteral("Frame1"));
    m_text1 = named(new QPlainTextEdit(m_frame1), QStringLiteral("Text1"));
    QPalette palette = m_text1->palette();
    palette.setColor(QPalette::Base, QColor(224, 224, 224));
    palette.setColor(QPalette::Text, Qt::black);
    m_text1->setPalette(palette);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setPlainText(kSample);
    (new QVBoxLayout(m_frame1))->addWidget(m_text1);

    // Entry i becomes Command(i+1) and is wired to CommandN_Click below. A null tip leaves the
    // button without a tooltip.
    const struct
    {
        const char16_t *caption;
        const char16_t *tip;
    } buttons[] = { { u"&Done", nullptr }, { u"&Cancel", nullptr },
        { u"&Copy to Document", u"Copy This Text To Pelapad." },
        { u"&Change Font", u"Change Font Size and Color." }, { u"Convert &To Kandy", nullptr } };
    for (int i = 0; i < 5; ++i) {
        m_command[i] = named(new QPushButton(QString::fromUtf16(buttons[i].caption), this),
            QStringLiteral("Command%1").arg(i + 1));
        if (buttons[i].tip)
            m_command[i]->setToolTip(QString::fromUtf16(buttons[i].tip));
    }
    // Layout order differs from index order: Copy, Convert, Change Font on the left, then Cancel
    // and Done on the right.
    auto *row = new QHBoxLayout;
    row->addWidget(m_command[2]);
    row->addWidget(m_command[4]);
    row->addWidget(m_command[3]);
    row->addStretch();
    row->addWidget(m_command[1]);
    row->addWidget(m_command[0]);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(m_frame1, 1);
    layout->addLayout(row);

    // Enabled at the end of Form_Load, it fires once, gives the box focus and switches itself off.
    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 100, false, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, [this] {
        m_text1->setFocus();
        m_timer1->setEnabled(false);
    });
    connect(m_command[0], &QPushButton::clicked, this, &frmConsole::Command1_Click);
    connect(m_command[1], &QPushButton::clicked, this, &frmConsole::Command2_Click);
    connect(m_command[2], &QPushButton::clicked, this, &frmConsole::Command3_Click);
    connect(m_command[3], &QPushButton::clicked, this, &frmConsole::Command4_Click);
    connect(m_command[4], &QPushButton::clicked, this, &frmConsole::Command5_Click);
    // showEngine's own setPlainText also emits textChanged; m_syncing keeps that emission from
    // re-entering the engine.
    connect(m_text1, &QPlainTextEdit::textChanged, this, &frmConsole::Text1_Change);

    setMinimumSize(twipsToPixels(8000, this), twipsToPixels(7000, this));
    // Loading runs last, after every widget and connection exists, because it can show dialogs and
    // write to the box.
    Form_Load(preset);
}

QAction *frmConsole::action(const QString &name) const
{
    return m_actions.value(name);
}

void frmConsole::buildMenus(QMenuBar *bar)
{
    // Each action is kept in m_actions under its object name, so action() and mnuList_Click can
    // find it again. A null handler means the caller connects the action itself.
    const auto add = [this](QMenu *menu, const QString &name, const char16_t *caption,
                         const char16_t *keys, void (frmConsole::*handler)()) {
        QAction *a = menu->addAction(QString::fromUtf16(caption));
        a->setObjectName(name);
        if (keys)
            a->setShortcut(QKeySequence(QString::fromUtf16(keys)));
        // The shortcuts act only while this window is the active one.
        a->setShortcutContext(Qt::WindowShortcut);
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        m_actions.insert(name, a);
        return a;
    };
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("nuOpen"), u"&Open File", u"Ctrl+O", &frmConsole::nuOpen_Click);
    add(file, QStringLiteral("mnuSave"), u"&Save File", u"Ctrl+S", &frmConsole::mnuSave_Click);
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("mnuUndo"), u"&Multiple Undo", u"Ctrl+G", &frmConsole::mnuUndo_Click);
    add(edit, QStringLiteral("mnuRedo"), u"&Multiple Redo", u"Ctrl+R", &frmConsole::mnuRedo_Click);
    edit->addSeparator();
    add(edit, QStringLiteral("mnuCut"), u"&Cut", u"Ctrl+X", &frmConsole::mnuCut_Click);
    add(edit, QStringLiteral("nuCopy"), u"&Copy", u"Ctrl+C", &frmConsole::nuCopy_Click);
    add(edit, QStringLiteral("mnuPaste"), u"&Paste", u"Ctrl+V", &frmConsole::mnuPaste_Click);
    edit->addSeparator();
    add(edit, QStringLiteral("mnuSelect"), u"Select &All", u"Ctrl+A", &frmConsole::mnuSelect_Click);
    QMenu *options = bar->addMenu(QStringLiteral("&Options"));
    QMenu *font = options->addMenu(QStringLiteral("&Font"));
    const char16_t *faces[][2]
        = { { u"&MenduvakApple", u"F2" }, { u"Menduvak&Type", u"F3" }, { u"&DL-Manel", u"F4" } };
    // Entry i calls mnuList_Click(i), which reads the face back from this caption.
    for (int i = 0; i < 3; ++i) {
        QAction *a
            = add(font, QStringLiteral("mnuList_%1").arg(i), faces[i][0], faces[i][1], nullptr);
        connect(a, &QAction::triggered, this, [this, i] { mnuList_Click(i); });
    }
    font->addSeparator();
    // Custom runs the same handler as the Change Font button.
    add(font, QStringLiteral("mnuCustom"), u"&Custom", u"Ctrl+F", &frmConsole::Command4_Click);
    QMenu *linking = options->addMenu(QStringLiteral("Font &Linking"));
    m_linkingOn = add(
        linking, QStringLiteral("mnuImport"), u"&On", u"Ctrl+I", &frmConsole::mnuImport_Click);
    m_linkingOff = add(
        linking, QStringLiteral("mnuExport"), u"&Off", u"Ctrl+E", &frmConsole::mnuExport_Click);
    m_linkingOn->setCheckable(true);
    m_linkingOff->setCheckable(true);
    // Linking starts shown as On; showLinking tolerates the two actions being null.
    showLinking(true);
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("nuAbout"), u"About", u"F1", &frmConsole::nuAbout_Click);
}

// The box holds breaks as '\n', so "a\nb" comes out as "a\r\nb".
QString frmConsole::consoleText() const
{
    QString text = m_text1->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Yes means DL-Manel and No means MenduvakApple, as each caller maps the answer.
bool frmConsole::askDlManel()
{
    return m_windows.dialogs(this).msgBox(
               QStringLiteral("Is this document DL-Manel Compatible ?\r\n\r\n(If this document is "
                              "MenduvakApple compatible click NO.)"),
               platform::MsgButtons::YesNo, platform::MsgIcon::Information, programTitle())
        == platform::MsgAnswer::Yes;
}

// A message box can let the user close the window, which deletes it. self is therefore checked
// after each question before any member is touched.
void frmConsole::Form_Load(const std::optional<QString> &preset)
{
    QPointer<frmConsole> self(this);
    if (preset) {
        setConsoleFont(QStringLiteral("MenduvakApple"), std::nullopt);
        takeText(*preset, QStringLiteral("MenduvakApple"), QStringLiteral("MenduvakApple"));
    } else {
        bool sized = false;
        // A missing, unreadable or non-positive size falls back to 16: "0" gives 16, while "12.5"
        // gives 12.5.
        const double size = platform::readSetting(platform::keys::ConsoleSize).toDouble(&sized);
        setConsoleFont(platform::readSetting(platform::keys::ConsoleFont),
            sized && size > 0 ? std::optional<double>(size) : std::optional<double>(16));
        // The engine links by the console font's table from the first key on.
        m_engine.changeFont(codes(m_fontName));
        // An unset activeDocument callback counts the same as having no document.
        document::frmDocument *doc
            = m_windows.host().activeDocument ? m_windows.host().activeDocument() : nullptr;
        if (doc && !doc->rtfText()->isEmpty()) {
            const auto answer = m_windows.dialogs(this).msgBox(
                QStringLiteral("Do you want to load the text of this document ?"),
                platform::MsgButtons::YesNo, platform::MsgIcon::Information, programTitle());
            if (!self)
                return;
            if (answer == platform::MsgAnswer::Yes && doc) {
                richtext::RichTextBox *box = doc->rtfText();
                const QString selected = box->selText();
                // A selection of five characters or fewer counts as none. For example, with 3
                // characters selected, the whole document is taken and the user is asked which
                // face it uses.
                if (selected.size() <= 5) {
                    const QString text = box->text();
                    const bool manel = askDlManel();
                    const QString face
                        = manel ? QStringLiteral("DL-Manel") : QStringLiteral("MenduvakApple");
                    takeText(text, face, face);
                } else if (const auto selectedFace = box->selFontName()) {
                    takeText(selected,
                        isAppleFont(codes(*selectedFace)) ? QStringLiteral("MenduvakApple")
                                                          : QStringLiteral("DL-Manel"),
                        *selectedFace);
                } else {
                    const bool manel = askDlManel();
                    const QString face
                        = manel ? QStringLiteral("DL-Manel") : QStringLiteral("MenduvakApple");
                    takeText(selected, face, face);
                }
            }
        }
    }
    // Both the preset path and the settings path end here.
    if (!self)
        return;
    setFrameCaption();
    // Selecting everything lets the first key typed replace the sample or loaded text.
    m_text1->selectAll();
    m_text1->setFocus();
    m_timer1->setEnabled(true);
}

// With no size given, the current m_fontSize is kept, so a face change keeps the point size.
void frmConsole::setConsoleFont(const QString &face, std::optional<double> size)
{
    m_fontName = face;
    if (size)
        m_fontSize = *size;
    QFont font(face);
    font.setPointSizeF(m_fontSize);
    m_text1->setFont(font);
}

// The engine is switched to the console face before the text is decomposed by decomposeFace's
// rules.
void frmConsole::takeText(
    const QString &text, const QString &decomposeFace, const QString &consoleFace)
{
    setConsoleFont(consoleFace, std::nullopt);
    m_engine.changeFont(codes(consoleFace));
    const std::string open = convertConsoleText(false, codes(decomposeFace), codes(boxLines(text)));
    // Setting the text runs the live-typing step, which links it again in the console font.
    m_text1->setPlainText(fromCodes(open));
}

void frmConsole::setFrameCaption()
{
    m_frame1->setTitle(QStringLiteral("Wijesekara Console (Current Font: ") + m_fontName + u')');
}

void frmConsole::Text1_Change()
{
    // Set only while showEngine rewrites the box; without this the rewrite would run the engine
    // again.
    if (m_syncing)
        return;
    bool lossless = true;
    // A character outside the code page is written as '?' and clears lossless.
    const QByteArray bytes = text::encodeText(m_text1->toPlainText(), '?', &lossless);
    // Text outside the code page is not key codes: it stays as the user put it.
    if (!lossless)
        return;
    const QTextCursor cursor = m_text1->textCursor();
    // The selection is passed as start and length: a caret at 4 with nothing selected gives (4,
    // 0).
    m_engine.boxEdited(bytes.toStdString(), std::size_t(cursor.selectionStart()),
        std::size_t(cursor.selectionEnd() - cursor.selectionStart()));
    showEngine();
}

// Both selection ends are clamped to the engine's text length. With length 10, a start of 12 and a
// length of 3 give an empty selection at 10.
void frmConsole::showEngine()
{
    m_syncing = true;
    const QString text = fromCodes(m_engine.text());
    // The box is rewritten only when its text differs, so an unchanged box keeps its own state.
    if (m_text1->toPlainText() != text) {
        // Redrawn once, after the rewrite.
        m_text1->setUpdatesEnabled(false);
        m_text1->setPlainText(text);
        m_text1->setUpdatesEnabled(true);
    }
    QTextCursor cursor = m_text1->textCursor();
    const int length = int(m_engine.text().size());
    const int start = std::min(int(m_engine.selStart()), length);
    cursor.setPosition(start);
    cursor.setPosition(
        std::min(length, start + int(m_engine.selLength())), QTextCursor::KeepAnchor);
    m_text1->setTextCursor(cursor);
    m_syncing = false;
}

// The engine is rerun only on lossless text it does not already hold, so repeated calls cost
// nothing.
void frmConsole::syncEngine()
{
    bool lossless = true;
    const QByteArray bytes = text::encodeText(m_text1->toPlainText(), '?', &lossless);
    if (lossless && bytes.toStdString() != m_engine.text())
        Text1_Change();
}

// Order matters: the engine first takes the current text, then the box selection, then the new
// font. The font change can alter linking, which the menu then mirrors.
void frmConsole::changeFace(const QString &face)
{
    syncEngine();
    const QTextCursor cursor = m_text1->textCursor();
    m_engine.setSelection(std::size_t(cursor.selectionStart()),
        std::size_t(cursor.selectionEnd() - cursor.selectionStart()));
    m_engine.changeFont(codes(face));
    setConsoleFont(face, std::nullopt);
    showLinking(m_engine.linking());
    showEngine();
}

void frmConsole::showLinking(bool on)
{
    if (m_linkingOn)
        m_linkingOn->setChecked(on);
    if (m_linkingOff)
        m_linkingOff->setChecked(!on);
}

void frmConsole::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

// Either answer closes the console, unless the window is already gone.
void frmConsole::Command1_Click()
{
    QPointer<frmConsole> self(this);
    const auto answer = m_windows.dialogs(this).msgBox(
        QStringLiteral("Do you want to open this text as a new document for formatting ?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Information, programTitle());
    if (!self)
        return;
    // The new document gets the text as OnlyCopy, so closing that document asks before discarding
    // it.
    if (answer == platform::MsgAnswer::Yes && m_windows.host().newDocument) {
        if (document::frmDocument *doc = m_windows.host().newDocument()) {
            handTextToDocument(doc, m_fontName, m_fontSize, consoleText(),
                QStringLiteral("New Sinhala Document (Wijesekara)"), HandedText::OnlyCopy);
        }
    }
    if (self)
        close();
}

void frmConsole::Command2_Click()
{
    close();
}

// The active document's selection is replaced by the console text in the console face. The range
// saved before the insert is then re-selected by its old start and length.
void frmConsole::Command3_Click()
{
    document::frmDocument *doc
        = m_windows.host().activeDocument ? m_windows.host().activeDocument() : nullptr;
    if (!doc)
        return;
    richtext::RichTextBox *box = doc->rtfText();
    const int start = box->selStart();
    const int length = box->selLength();
    box->setSelFontName(m_fontName);
    box->setSelText(consoleText());
    box->select(start, length);
    m_text1->setFocus();
}

void frmConsole::Command4_Click()
{
    platform::FontSpec initial;
    initial.name = m_fontName;
    initial.size = m_fontSize;
    QPointer<frmConsole> self(this);
    const auto chosen = m_windows.dialogs(this).showFont(initial);
    if (!self)
        return;
    // A cancelled dialog or an empty face only re-links the current text.
    if (!chosen || chosen->name.isEmpty()) {
        Text1_Change();
        return;
    }
    changeFace(chosen->name);
    // A non-positive size from the dialog keeps the current size.
    if (chosen->size > 0)
        setConsoleFont(m_fontName, chosen->size);
    setFrameCaption();
    m_text1->setFocus();
    // Face and size are stored so the next console built from settings starts with them.
    platform::writeSetting(platform::keys::ConsoleFont, m_fontName);
    platform::writeSetting(platform::keys::ConsoleSize, QString::number(m_fontSize));
    Text1_Change();
}

// The console is minimized while the Continue window takes its text. Its option is picked by
// whether isAppleFont accepts the console face.
void frmConsole::Command5_Click()
{
    showMinimized();
    frmContinue *dialog = m_windows.continueForm();
    dialog->show();
    dialog->raise();
    dialog->setText1(consoleText());
    dialog->Combo1()->setCurrentIndex(1);
    dialog->Check1()->setChecked(true);
    if (isAppleFont(codes(m_fontName)))
        dialog->Option2()->setChecked(true);
    else
        dialog->Option1()->setChecked(true);
}

void frmConsole::nuOpen_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("Text Files (*.txt;*.rtf)|*.txt;*.rtf");
    QPointer<frmConsole> self(this);
    const auto answer = m_windows.dialogs(this).showOpen(request);
    if (!self || !answer || answer->fileName.isEmpty())
        return;
    // The file is read through a scratch rich-text model only to obtain its plain text. A failed
    // load returns silently.
    richtext::RichTextModel scratch;
    if (!scratch.loadFile(answer->fileName).ok)
        return;
    const QString text = scratch.text();
    const bool manel = askDlManel();
    // askDlManel shows a dialog, during which the window may have been deleted.
    if (!self)
        return;
    const QString face = manel ? QStringLiteral("DL-Manel") : QStringLiteral("MenduvakApple");
    takeText(text, face, face);
    setFrameCaption();
}

void frmConsole::mnuSave_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Save");
    request.filter = QStringLiteral("Text Files (*.txt;*.rtf)|*.txt;*.rtf");
    QPointer<frmConsole> self(this);
    const auto answer = m_windows.dialogs(this).showSave(request);
    if (!self || !answer || answer->fileName.isEmpty())
        return;
    const QString path = answer->fileName;
    QString error;
    bool saved = false;
    qsizetype replaced = 0;
    platform::WindowDialogs asking = m_windows.dialogs(this);
    const auto inPlace = platform::informer(asking, programTitle());
    // The last three characters decide the format, ignoring case: "notes.RTF" is saved as rich
    // text and "notes.txt" as plain bytes.
    if (path.right(3).toLower() == u"rtf") {
        richtext::RichTextModel scratch;
        scratch.setFontName(m_fontName);
        scratch.setFontSize(m_fontSize);
        scratch.setText(consoleText());
        // Everything is selected so the face and size apply to the whole text.
        scratch.select(0, scratch.textLength());
        scratch.setSelFontName(m_fontName);
        scratch.setSelFontSize(m_fontSize);
        saved = scratch.saveFile(path, &error, inPlace);
    } else {
        // replaced counts the characters written as question marks. It stays 0 on the rich-text
        // path, so the warning below comes only from plain saves.
        saved = platform::writeWholeFile(
            path, shell::ansiTextBytes(consoleText(), &replaced), &error, inPlace);
    }
    if (!saved) {
        m_windows.dialogs(this).msgBox(path + QStringLiteral("\r\nCould not be written: ") + error,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, programTitle());
    } else if (replaced != 0) {
        m_windows.dialogs(this).msgBox(shell::writtenAsQuestionMarksMessage(replaced),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation, programTitle());
    }
}

void frmConsole::mnuUndo_Click()
{
    // The selection collapses to its start before the engine undoes or redoes; a false result
    // means nothing was left, and beeps.
    m_engine.setSelection(std::size_t(m_text1->textCursor().selectionStart()), 0);
    if (!m_engine.mnuUndoClick())
        QApplication::beep();
    showEngine();
}

void frmConsole::mnuRedo_Click()
{
    m_engine.setSelection(std::size_t(m_text1->textCursor().selectionStart()), 0);
    if (!m_engine.mnuRedoClick())
        QApplication::beep();
    showEngine();
}

void frmConsole::mnuCut_Click()
{
    // The box's own cut changes the text, which runs the live-typing step.
    m_text1->cut();
}

void frmConsole::nuCopy_Click()
{
    // An empty selection copies the whole text. selectedText marks breaks as U+2029 and
    // toPlainText as '\n'; both become CR LF.
    const QString selected = m_text1->textCursor().selectedText();
    QString text = selected.isEmpty() ? m_text1->toPlainText() : selected;
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    QApplication::clipboard()->setText(text);
    m_text1->setFocus();
}

void frmConsole::mnuPaste_Click()
{
    // Clipboard breaks are normalised to '\n' before insertion, then the engine is run on the
    // result.
    m_text1->insertPlainText(boxLines(QApplication::clipboard()->text()));
    Text1_Change();
}

void frmConsole::mnuSelect_Click()
{
    m_text1->selectAll();
    m_text1->setFocus();
}

void frmConsole::mnuList_Click(int index)
{
    QAction *entry = m_actions.value(QStringLiteral("mnuList_%1").arg(index));
    if (!entry)
        return;
    // The face is the menu caption without its mnemonic: "Menduvak&Type" gives "MenduvakType".
    // Only the face is stored, not the size.
    QString face = entry->text();
    face.remove(u'&');
    changeFace(face);
    setFrameCaption();
    m_text1->setFocus();
    platform::writeSetting(platform::keys::ConsoleFont, m_fontName);
    Text1_Change();
}

// The menu check is set directly and the engine is switched at the caret with nothing selected;
// export does the same for Off.
void frmConsole::mnuImport_Click()
{
    syncEngine();
    showLinking(true);
    const QTextCursor cursor = m_text1->textCursor();
    m_engine.setSelection(std::size_t(cursor.selectionStart()), 0);
    m_engine.mnuImportClick();
    showEngine();
}

void frmConsole::mnuExport_Click()
{
    syncEngine();
    showLinking(false);
    const QTextCursor cursor = m_text1->textCursor();
    m_engine.setSelection(std::size_t(cursor.selectionStart()), 0);
    m_engine.mnuExportClick();
    showEngine();
}

void frmConsole::nuAbout_Click()
{
    m_windows.dialogs(this).msgBox(
        QStringLiteral("Wijesekara Console fixes font linking problems under WindowsXP.\r\n"
                       "Wijesekara console is a plug-in for Pelapad 1.0"),
        platform::MsgButtons::OKOnly, platform::MsgIcon::Information, programTitle());
}

} // namespace pelapad::encodings
