/*
 * Main window of the plug-in: the user types romanised text into Text2, and the conversion object
 * fills Text1 in the Sinhala face and Text5 with the last converted piece. The conversion object
 * is given this window as its view and calls back through the ConversionView methods at the end:
 * it reads the input and caret, writes output and selections, freezes painting, and reports start,
 * progress and finish. When the command line is the plug-in token, Open is hidden, Load Last Saved
 * is shown, and saving writes the output as RTF to the host's exchange file. Otherwise saving asks
 * for a file. The flags m_endRequested and m_askingToClose coordinate a host end request with a
 * running conversion and with the save question shown on close.
 */
#include "plugins/romakan/forms/form1.h"

#include "platform/dialogs/widgetdialogs.h"
#include "platform/program/pluginexchange.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextbox.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"
#include "plugins/romakan/core/documents.h"
#include "plugins/romakan/core/files.h"
#include "plugins/romakan/core/palette.h"
#include "plugins/romakan/core/transliterate.h"
#include "plugins/romakan/forms/boxes.h"
#include "plugins/romakan/forms/form2.h"
#include "plugins/romakan/forms/form3.h"
#include "plugins/romakan/forms/printing.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace romakan::forms {

using pelapad::platform::MsgAnswer;
using pelapad::platform::MsgButtons;
using pelapad::platform::MsgIcon;

namespace {

// Message boxes without a title of their own carry the program's name.
const QString DefaultTitle = QStringLiteral("Romakan");
const QString Prompt
    = QStringLiteral("methana tayip karanna. udhaaharaNaya balanna kontrol ee obanna.");
const QString NewPrompt = QStringLiteral("methana tayip karanna.");
const QString SaveError = QStringLiteral("an Error has occured while saving the file !");

std::string toBytes(const QString &text)
{
    // Turns box text into the byte strings that the core functions take.
    const QByteArray bytes = pelapad::text::encodeText(text);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QString fromBytes(std::string_view bytes)
{
    return pelapad::text::decodeBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QByteArray rawBytes(const std::string &bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

bool namesRtf(const QString &fileName)
{
    // Only the last three characters are compared, ignoring case, so "a.RTF" matches and so would
    // a name ending "xrtf".
    return fileName.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // An empty key sequence leaves the item without a shortcut.
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

} // namespace

Form1::Form1(const QStringList &arguments, const Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_commandLine(arguments.join(QLatin1Char(' ')))
    , m_conversion(*this, services.engine, services.clock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Romakan Plugin For Pelapad 1.0"));
    // The host hook sees the window before anything is built.
    if (m_services.hosted)
        m_services.hosted(this);
    // Dialogs and printing get defaults before the first message can be shown, including the one
    // Form_Load may show.
    if (!m_services.dialogs) {
        m_ownDialogs = std::make_unique<pelapad::platform::WidgetDialogPresenter>(this);
        m_services.dialogs = m_ownDialogs.get();
    }
    if (!m_services.printing) {
        m_ownPrinting = std::make_unique<DialogPrinting>();
        m_services.printing = m_ownPrinting.get();
    }
    // Plug-in mode must be known before Form_Load, which reads it. The arguments are joined with
    // spaces, so any second argument keeps the line from matching.
    m_pluginMode = isPluginToken(toBytes(m_commandLine));
    buildWindow();
    buildMenus();
    fillLists();
    Form_Load();
}

Form1::~Form1()
{
    // Stopping the conversion first means no callback arrives while members are torn down.
    m_conversion.cancel();
    // The boxes go after this object's members: they must not reach the conversion any more.
    disconnect(Text2, nullptr, this, nullptr);
}

Form2 *Form1::progressWindow() const
{
    return m_form2;
}

Form3 *Form1::palette() const
{
    return m_form3;
}

void Form1::buildWindow()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    const auto makeBox = [&](const char *name, const QString &face, double points) {
        auto *box = new RichTextBox(central);
        box->setObjectName(QLatin1String(name));
        setBoxFont(box, face, points);
        return box;
    };
    const QString sinhala = QString::fromUtf16(SinhalaFace);
    Text2 = makeBox("Text2", QString::fromUtf16(RomanisedFace), 10);
    Text1 = makeBox("Text1", sinhala, 16);
    Text5 = makeBox("Text5", sinhala, 12);
    // Text5 only shows the last converted piece, so the user cannot edit it.
    Text5->setReadOnly(true);
    Text5->setMaximumHeight(48);
    Text3 = makeBox("Text3", QString::fromUtf16(RomanisedFace), 10);
    // Text3 stays hidden and only holds the example for View Example to copy.
    Text3->hide();
    const std::string_view example = exampleText();
    setBoxText(Text3, fromBytes(example));

    List1 = new QListWidget(central);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QString::fromUtf16(RomanisedFace), 10));
    List2 = new QListWidget(central);
    List2->setObjectName(QStringLiteral("List2"));
    QFont listGlyphs(sinhala, 14);
    // Without font merging, a code the face lacks is not drawn from another font, so the list
    // shows what the Sinhala face itself draws.
    listGlyphs.setStyleStrategy(QFont::NoFontMerging);
    List2->setFont(listGlyphs);

    Command5 = new QPushButton(QStringLiteral("&Insert Character"), central);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command1 = new QPushButton(QStringLiteral("&Done"), central);
    Command1->setObjectName(QStringLiteral("Command1"));

    // The timer is created disabled. conversionStarted starts it, so the progress window appears
    // only when a conversion is still running two seconds later. The tag records whether
    // setProgress has created that window.
    Timer1 = new pelapad::platform::FormTimer(QStringLiteral("Timer1"), 2000, false, this);
    Timer1->setTag(QStringLiteral("0"));

    auto *note = new QGroupBox(central);
    auto *noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(new QLabel(QStringLiteral("Please Note: Dumlor Font Required."), note));

    auto *lists = new QHBoxLayout;
    lists->addWidget(List1);
    lists->addWidget(List2);
    auto *side = new QVBoxLayout;
    side->addLayout(lists);
    side->addWidget(note);
    side->addWidget(Command5);
    side->addWidget(Command1);

    auto *boxes = new QVBoxLayout;
    boxes->addWidget(Text2);
    boxes->addWidget(Text1);
    auto *last = new QHBoxLayout;
    last->addWidget(new QLabel(QStringLiteral("Last Converted :"), central));
    last->addWidget(Text5);
    boxes->addLayout(last);

    auto *layout = new QHBoxLayout(central);
    layout->addLayout(boxes, 3);
    layout->addLayout(side, 1);
    resize(800, 560);

    connect(Text2, &RichTextBox::Change, this, &Form1::Text2_Change);
    connect(Text2, &RichTextBox::Click, this, &Form1::Text2_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::close);
    connect(Timer1, &pelapad::platform::FormTimer::Timer, this, &Form1::Timer1_Timer);
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Each handler checks the other list's row first, so moving one list does not set off an
        // endless exchange of row changes.
        if (List2->currentRow() != row)
            List2->setCurrentRow(row);
    });
    connect(List2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (List1->currentRow() != row)
            List1->setCurrentRow(row);
    });
}

void Form1::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = addItem(file, "mnuNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOpen = addItem(file, "mnuOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSave = addItem(file, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuLoadLast = addItem(file, "mnuLoadLast", QStringLiteral("&Load Last Saved"),
        QKeySequence(Qt::CTRL | Qt::Key_L));
    file->addSeparator();
    mnuExample = addItem(
        file, "mnuExample", QStringLiteral("View &Example"), QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    mnuExportSinhala = addItem(file, "mnuExportSinhala", QStringLiteral("Export Sinhala"),
        QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuExportHTML = addItem(file, "mnuExportHTML", QStringLiteral("Export to &HTML"),
        QKeySequence(Qt::CTRL | Qt::Key_H));
    file->addSeparator();
    mnuPrint
        = addItem(file, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    mnuExit = addItem(file, "mnuExit", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCut = addItem(edit, "mnuCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy = addItem(edit, "mnuCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste
        = addItem(edit, "mnuPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    mnuSelectAll = addItem(
        edit, "mnuSelectAll", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuConvert
        = addItem(options, "mnuConvert", QStringLiteral("Convert Now"), QKeySequence(Qt::Key_F2));
    // Convert Now starts disabled, because Auto Convert starts checked.
    mnuConvert->setEnabled(false);
    mnuAuto = addItem(options, "mnuAuto", QStringLiteral("Auto Convert"), QKeySequence(Qt::Key_F3));
    mnuAuto->setCheckable(true);
    mnuAuto->setChecked(true);
    options->addSeparator();
    mnuInsertChar = addItem(options, "mnuInsertChar", QStringLiteral("Insert Character"),
        QKeySequence(Qt::CTRL | Qt::Key_I));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpExample
        = addItem(help, "mnuHelpExample", QStringLiteral("View Example"), QKeySequence());
    mnuAbout = addItem(help, "mnuAbout", QStringLiteral("About"), QKeySequence(Qt::Key_F1));

    // The text boxes keep their own editing keys; the menu's items do their own work.
    for (QAction *a : { mnuCut, mnuCopy, mnuPaste, mnuSelectAll })
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    connect(mnuNew, &QAction::triggered, this, &Form1::mnuNew_Click);
    connect(mnuOpen, &QAction::triggered, this, &Form1::mnuOpen_Click);
    connect(mnuSave, &QAction::triggered, this, &Form1::mnuSave_Click);
    connect(mnuLoadLast, &QAction::triggered, this, &Form1::mnuLoadLast_Click);
    connect(mnuExample, &QAction::triggered, this, &Form1::mnuExample_Click);
    connect(mnuHelpExample, &QAction::triggered, this, &Form1::mnuExample_Click);
    connect(mnuExportSinhala, &QAction::triggered, this, &Form1::mnuExportSinhala_Click);
    connect(mnuExportHTML, &QAction::triggered, this, &Form1::mnuExportHTML_Click);
    connect(mnuPrint, &QAction::triggered, this, &Form1::mnuPrint_Click);
    connect(mnuExit, &QAction::triggered, this, &Form1::close);
    connect(mnuCut, &QAction::triggered, this, &Form1::mnuCut_Click);
    connect(mnuCopy, &QAction::triggered, this, &Form1::mnuCopy_Click);
    connect(mnuPaste, &QAction::triggered, this, &Form1::mnuPaste_Click);
    connect(mnuSelectAll, &QAction::triggered, this, &Form1::mnuSelectAll_Click);
    connect(mnuConvert, &QAction::triggered, this, &Form1::mnuConvert_Click);
    connect(mnuAuto, &QAction::triggered, this, &Form1::mnuAuto_Click);
    connect(mnuInsertChar, &QAction::triggered, this, &Form1::Command5_Click);
    connect(mnuAbout, &QAction::triggered, this, &Form1::mnuAbout_Click);
}

void Form1::fillLists()
{
    // A quick reference: romanised spellings beside the glyphs they become.
    static constexpr const char *keys[] = { "a", "aa", "ae", "aea", "i", "ii", "u", "uu", "e", "ee",
        "ai", "o", "oo", "au", "ka", "kaa", "kae", "ki", "kii", "ku", "kuu", "ke", "kee", "kai",
        "ko", "koo", "kau", "k", "kra", "kru", "kri", "kya", "ga", "gha", "ca", "cha", "ja", "ta",
        "tha", "Tha", "da", "dha", "Dha", "na", "Na", "pa", "ba", "bha", "ma", "ya", "ra", "la",
        "La", "va", "sa", "sha", "Sha", "ha", "fa", "ngha", "ndha", "nDha", "njha", "nJha", "mbha",
        "kSha", "An", "Y", "&" };
    for (const char *key : keys) {
        List1->addItem(QLatin1String(key));
        // transliterate leaves the trailing pad space, which is trimmed here so the glyph rows are
        // not padded.
        std::string glyphs = transliterate(key);
        while (!glyphs.empty() && glyphs.back() == ' ')
            glyphs.pop_back();
        List2->addItem(fromBytes(glyphs));
    }
    // Rows of the two lists line up although their fonts differ.
    const int row = std::max(List1->fontMetrics().height(), List2->fontMetrics().height()) + 2;
    for (QListWidget *list : { List1, List2 })
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSizeHint(QSize(0, row));
}

void Form1::Form_Load()
{
    // The conversion is made ready before setInput, because setting the input raises the change
    // that converts it.
    m_conversion.setReady();
    setInput(Prompt);
    // Remembering the prompt lets save() in plug-in mode skip writing while the input is still
    // just the prompt.
    m_sampleInput = boxText(Text2);
    if (m_pluginMode) {
        mnuOpen->setVisible(false);
        mnuLoadLast->setVisible(true);
        const ReadText exchange = readPlainText(exchangePath());
        // A missing exchange file stays silent. Only a file that exists but cannot be read is
        // reported.
        if (exchange.status == ReadText::Status::Unreadable) {
            message(QStringLiteral("The text handed over by Pelapad could not be read:\r\n")
                    + exchangePath() + QStringLiteral("\r\n") + exchange.error,
                int(MsgIcon::Critical));
        } else if (exchange.status == ReadText::Status::Read && !exchange.text.isEmpty()) {
            const MsgAnswer answer
                = m_services.dialogs->msgBox(QStringLiteral("Load text as Romakan ?"),
                    MsgButtons::YesNo, MsgIcon::None, DefaultTitle);
            if (answer == MsgAnswer::Yes) {
                setInput(exchange.text);
                // Clearing the sample makes even untouched handed-over text count as the user's
                // when saved.
                m_sampleInput.clear();
            }
        }
    } else {
        mnuLoadLast->setVisible(false);
    }
    // Marking saved after loading means neither the prompt nor the handed-over text counts as
    // unsaved work.
    m_conversion.setSaved(true);
    // Selecting all lets the first keystroke replace the prompt.
    Text2->select(0, Text2->textLength());
    m_loaded = true;
}

QString Form1::exchangePath() const
{
    // The host writes the exchange file into the user's data folder, beside no program.
    return pelapad::platform::PluginExchange::path();
}

void Form1::setInput(const QString &text)
{
    setBoxText(Text2, text); // raises the change, which converts
}

void Form1::runLiveConversion()
{
    m_conversion.inputChanged();
}

void Form1::Text2_Change()
{
    m_conversion.inputChanged();
}

void Form1::message(const QString &text, int icon, const QString &title)
{
    m_services.dialogs->msgBox(
        text, MsgButtons::OKOnly, MsgIcon(icon), title.isEmpty() ? DefaultTitle : title);
}

bool Form1::confirmUnsaved()
{
    // An empty input or a saved state goes ahead without asking. After that, only a No answer
    // stops the caller.
    if (boxText(Text2).isEmpty() || m_conversion.isSaved())
        return true;
    return m_services.dialogs->msgBox(QStringLiteral("Are you sure you have saved your work ?"),
               MsgButtons::YesNo, MsgIcon::None, DefaultTitle)
        != MsgAnswer::No;
}

bool Form1::writeOrReport(const QString &path, const QByteArray &bytes, bool chosen)
{
    // A file the user chose may be written over in place, once the user is told, as the
    // editor writes it; the exchange file never is, nor through whatever stands in its place.
    const bool written = chosen ? pelapad::platform::writeWholeFile(path, bytes, nullptr,
                             pelapad::platform::informer(*m_services.dialogs, DefaultTitle))
                                : pelapad::platform::PluginExchange::write(path, bytes);
    // On failure the user sees the save error, and the caller gets false.
    if (written)
        return true;
    message(SaveError, int(MsgIcon::Critical));
    return false;
}

void Form1::mnuNew_Click()
{
    if (!confirmUnsaved())
        return;
    // The output is cleared and the remembered conversion state dropped before the new prompt
    // converts, so nothing from the old text is carried over.
    setBoxText(Text1, QString());
    m_conversion.forgetConvertedLines();
    m_conversion.forgetLastConvertNow();
    m_conversion.setReady();
    setInput(NewPrompt);
    // Pending events run before the prompt is selected and converted again.
    QCoreApplication::processEvents();
    Text2->select(0, Text2->textLength());
    runLiveConversion();
    // The new prompt becomes the sample, so saving it untouched in plug-in mode writes nothing.
    m_sampleInput = boxText(Text2);
    m_conversion.setSaved(true);
}

void Form1::mnuOpen_Click()
{
    // The check on plug-in mode holds even if the hidden item is triggered.
    if (m_pluginMode || !confirmUnsaved())
        return;
    pelapad::platform::FileRequest request;
    request.title = QStringLiteral("Open");
    const auto answer = m_services.dialogs->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    const ReadText read = readPlainText(answer->fileName);
    // A missing or unreadable file leaves the input as it was, with no message.
    if (read.status != ReadText::Status::Read)
        return;
    setBoxText(Text1, QString());
    m_conversion.forgetConvertedLines();
    m_conversion.forgetLastConvertNow();
    setInput(read.text);
    runLiveConversion();
    QCoreApplication::processEvents();
    m_conversion.setSaved(true);
}

bool Form1::save()
{
    // This is the same test that set m_pluginMode.
    if (isPluginToken(toBytes(m_commandLine))) {
        // Only the prompt or the example: the user's document gets nothing from it.
        if (!m_sampleInput.isEmpty() && boxText(Text2) == m_sampleInput) {
            m_conversion.setSaved(true);
            return true;
        }
        // In plug-in mode the converted output, not the romanised input, goes back to the host, as
        // RTF in the Sinhala face at 16 points.
        const QByteArray rtf = singleRunRtf(boxText(Text1), QString::fromUtf16(SinhalaFace), 16);
        if (!writeOrReport(exchangePath(), rtf))
            return false;
        // Kept for Load Last Saved.
        m_keptInput = boxText(Text2);
    } else {
        pelapad::platform::FileRequest request;
        request.title = QStringLiteral("Save");
        const auto answer = m_services.dialogs->showSave(request);
        // A cancelled dialog returns false and leaves the saved state as it was.
        if (!answer || answer->fileName.isEmpty())
            return false;
        // An RTF name gets the romanised input in the romanised face at 10 points; any other name
        // gets the input bytes followed by CR LF.
        const QByteArray contents = namesRtf(answer->fileName)
            ? singleRunRtf(boxText(Text2), QString::fromUtf16(RomanisedFace), 10)
            : rawBytes(romanisedTextFile(toBytes(boxText(Text2))));
        if (!writeOrReport(answer->fileName, contents, true))
            return false;
    }
    m_conversion.setSaved(true);
    QApplication::beep();
    return true;
}

void Form1::mnuSave_Click()
{
    save();
}

void Form1::mnuLoadLast_Click()
{
    if (!m_pluginMode)
        return;
    // Unlike New, this keeps the remembered Convert Now state and only drops the converted lines.
    setBoxText(Text1, QString());
    m_conversion.forgetConvertedLines();
    setInput(m_keptInput);
    runLiveConversion();
    m_conversion.setSaved(true);
}

void Form1::mnuExample_Click()
{
    if (!confirmUnsaved())
        return;
    m_conversion.forgetLastConvertNow();
    m_conversion.forgetConvertedLines();
    // The example comes from the hidden Text3 box.
    setInput(boxText(Text3));
    Text2->setFocus();
    runLiveConversion();
    // The example becomes the sample, so saving it untouched in plug-in mode writes nothing.
    m_sampleInput = boxText(Text2);
    m_conversion.setSaved(true);
}

void Form1::mnuExportSinhala_Click()
{
    pelapad::platform::FileRequest request;
    request.title = QStringLiteral("Save");
    const auto answer = m_services.dialogs->showSave(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    // An RTF name gets the output in the Sinhala face at 20 points; any other name gets the two
    // header lines and the output as bytes.
    const QByteArray contents = namesRtf(answer->fileName)
        ? singleRunRtf(boxText(Text1), QString::fromUtf16(SinhalaFace), 20)
        : rawBytes(sinhalaTextFile(toBytes(boxText(Text1))));
    if (writeOrReport(answer->fileName, contents, true))
        QApplication::beep();
}

void Form1::mnuExportHTML_Click()
{
    pelapad::platform::FileRequest request;
    request.title = QStringLiteral("Save As");
    const auto answer = m_services.dialogs->showSave(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    // The page escapes both texts, so markup characters typed in the input appear as text.
    const std::string page = htmlPage(toBytes(boxText(Text1)), toBytes(boxText(Text2)));
    if (writeOrReport(answer->fileName, rawBytes(page), true))
        QApplication::beep();
}

void Form1::mnuPrint_Click()
{
    QTextDocument printout;
    composePrintout(printout, boxText(Text1), boxText(Text2));
    // Only a Failed result shows the message; any other result stays silent.
    if (m_services.printing->print(printout, this) == Printing::Result::Failed) {
        message(QStringLiteral("Make sure that you have a printer installed.  If a ")
                + QStringLiteral("printer is installed, go into your printer properties ")
                + QStringLiteral("look under the Setup tab, and make sure the ICM checkbox ")
                + QStringLiteral("is checked and try printing again."),
            int(MsgIcon::Critical), QStringLiteral("Printer Error"));
    }
}

RichTextBox *Form1::focusedBox() const
{
    // Boxes are checked in this order. When focus is on a list, a button or elsewhere, the result
    // is null, and Copy and Select All do nothing.
    for (RichTextBox *box : { Text1, Text2, Text5 })
        if (box->hasFocus())
            return box;
    return nullptr;
}

void Form1::mnuCut_Click()
{
    // Cut and Paste always act on the input box, whatever has the focus. An empty selection leaves
    // the clipboard alone.
    const QString selected = boxSelText(Text2);
    if (selected.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(selected);
    replaceBoxSelection(Text2, QString());
}

void Form1::mnuCopy_Click()
{
    if (RichTextBox *box = focusedBox())
        QGuiApplication::clipboard()->setText(boxSelText(box));
}

void Form1::mnuPaste_Click()
{
    replaceBoxSelection(Text2, QGuiApplication::clipboard()->text());
}

void Form1::mnuSelectAll_Click()
{
    if (RichTextBox *box = focusedBox())
        box->select(0, box->textLength());
}

void Form1::mnuConvert_Click()
{
    m_conversion.convertNow();
}

void Form1::mnuAuto_Click()
{
    const bool on = mnuAuto->isChecked();
    m_conversion.setAutoConvert(on);
    // Convert Now is offered only while automatic conversion is off.
    mnuConvert->setEnabled(!on);
    if (on) {
        message(QStringLiteral(
                    "You have turned on Auto Convert.\r\n\r\nIf you have trouble turn this off."),
            int(MsgIcon::Information));
    } else {
        message(QStringLiteral("You have turned off Auto Convert.\r\n\r\n"
                               "When you want to convert your text to Sinhala press F2"),
            int(MsgIcon::Information));
    }
}

void Form1::mnuAbout_Click()
{
    message(
        QStringLiteral(
            "Romakan is a lightweight software that converts the Romakan that we use\r\n"
            "on chat rooms, to Sinhala.\r\n\r\n"
            "It uses information on how a spesific sound resembles a character, when converting."),
        int(MsgIcon::Information));
}

void Form1::Command5_Click()
{
    // The palette window is made once, owned by this window, and shown again on every later press.
    if (!m_form3)
        m_form3 = new Form3(this);
    m_form3->show();
    m_form3->raise();
}

void Form1::pressPaletteButton(int index)
{
    // The buttons only look at and change the last two characters; the rest of the input is
    // kept as it stands, whatever it holds.
    const QString text = boxText(Text2);
    // At most the last two characters go to the palette rule. For example "pasi" keeps "pa" and
    // passes "si", and the nasal button returns "sIN", giving "pasIN". Text shorter than two
    // characters is passed whole.
    const qsizetype keep = std::max<qsizetype>(0, text.size() - 2);
    const std::string tail
        = romakan::pressPaletteButton(toBytes(text.mid(keep)), std::size_t(index));
    setInput(text.left(keep) + fromBytes(tail));
    // Both carets move to the end, so the user goes on typing after the inserted letters.
    moveCaretsToEnd();
}

void Form1::moveCaretsToEnd()
{
    moveCaretToEnd(Text2);
    moveCaretToEnd(Text1);
}

void Form1::Text2_Click()
{
    // The matching part of the output is found from the input, its caret and the current output,
    // and is then selected in Text1.
    const Selection s
        = Conversion::matchingOutputSelection(inputText(), inputCaret(), outputText());
    setBoxSelection(Text1, int(s.start), int(s.length));
}

void Form1::endRequested()
{
    // The output of a conversion still running would hand back part of the typing.
    m_endRequested = true;
    if (m_conversion.isConverting())
        return;
    // The save may be skipped inside save() when the input is still the sample.
    if (m_pluginMode && !m_conversion.isSaved())
        save();
    // Saved or not, the host does not wait for an answer.
    m_conversion.setSaved(true);
    if (m_askingToClose) {
        // A close inside the close under way does nothing, and the question would hold the
        // program until the host kills it: the work is handed over, so the program goes now.
        if (m_services.quit)
            m_services.quit();
        else
            QCoreApplication::exit(0);
        return;
    }
    close();
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_conversion.isConverting()) {
        // Closing in the middle of a conversion: it stops and the window goes.
        m_conversion.cancel();
    } else if (!m_conversion.isSaved() && !boxText(Text1).isEmpty()) {
        // The flag spans the modal question, so an end request that comes in meanwhile quits at
        // once instead of calling close again.
        m_askingToClose = true;
        const MsgAnswer answer
            = m_services.dialogs->msgBox(QStringLiteral("Do you want to save the converted text ?"),
                MsgButtons::YesNoCancel, MsgIcon::Question, DefaultTitle);
        m_askingToClose = false;
        // The host ended it meanwhile, once its work was handed over: whatever the answer, it
        // goes.
        const bool handedOver = m_endRequested && m_conversion.isSaved();
        // No closes without saving. Cancel, or Yes with a failed or cancelled save, keeps the
        // window open.
        if (!handedOver && (answer == MsgAnswer::Cancel || (answer == MsgAnswer::Yes && !save()))) {
            event->ignore();
            return;
        }
    }
    // The palette and progress windows close together with this window.
    if (m_form3)
        m_form3->close();
    if (m_form2)
        m_form2->close();
    event->accept();
}

void Form1::Timer1_Timer()
{
    // Turning the timer off makes each start of it show the window at most once. The progress
    // window appears only if setProgress has already created it.
    Timer1->setEnabled(false);
    if (m_form2)
        m_form2->show();
}

// --- ConversionView ---------------------------------------------------------------------------

std::string Form1::inputText() const
{
    return toBytes(boxText(Text2));
}
std::size_t Form1::inputCaret() const
{
    return std::size_t(boxSelStart(Text2));
}

void Form1::setInputText(const std::string &text)
{
    const int caret = boxSelStart(Text2);
    const QString current = boxText(Text2);
    // Dropping the final line break must not touch what the user typed before it.
    if (current.size() == qsizetype(text.size()) + 2 && current.endsWith(QStringLiteral("\r\n")))
        setBoxText(Text2, current.left(current.size() - 2));
    else
        setBoxText(Text2, fromBytes(text));
    // The caret stays where it was, but no further than the new text's end. For example a caret at
    // 4 becomes 2 for "ab".
    setBoxSelection(Text2, std::min(caret, int(text.size())), 0);
}

std::string Form1::outputText() const
{
    return toBytes(boxText(Text1));
}
std::size_t Form1::outputCaret() const
{
    return std::size_t(boxSelStart(Text1));
}
void Form1::setOutputText(const std::string &text)
{
    setBoxText(Text1, fromBytes(text));
}

void Form1::setOutputSelection(std::size_t start, std::size_t length)
{
    setBoxSelection(Text1, int(start), int(length));
}

void Form1::setLastConverted(const std::string &text)
{
    setBoxText(Text5, fromBytes(text));
    // The caret goes to the end, so the newest part stays in view in the short box.
    moveCaretToEnd(Text5);
}

// The boxes are frozen, not the window itself: a main window frozen and released this way never
// painted its boxes again, so typed text stayed invisible.
void Form1::setFrozen(bool frozen)
{
    centralWidget()->setUpdatesEnabled(!frozen);
}
void Form1::conversionStarted()
{
    Timer1->setEnabled(true);
}

void Form1::setProgress(int percent)
{
    // The first progress report creates the window hidden and sets the tag. Timer1_Timer shows it
    // later if the conversion is still running.
    if (!m_form2) {
        m_form2 = new Form2(this);
        Timer1->setTag(QStringLiteral("1"));
    }
    m_form2->ProgressBar1->setValue(percent);
}

void Form1::processEvents()
{
    QCoreApplication::processEvents();
}

void Form1::conversionFinished()
{
    // The progress window is removed only if one was made. The main window then takes the focus
    // back from it.
    if (Timer1->Tag() == QStringLiteral("1")) {
        delete m_form2;
        Timer1->setTag(QStringLiteral("0"));
        activateWindow();
    }
    // Stopping the timer keeps a finished conversion from showing its progress window.
    Timer1->setEnabled(false);
    if (m_endRequested)
        QMetaObject::invokeMethod(this, &Form1::endRequested, Qt::QueuedConnection);
}

} // namespace romakan::forms
