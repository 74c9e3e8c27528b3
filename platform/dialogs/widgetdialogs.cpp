#include "platform/dialogs/widgetdialogs.h"

#include "platform/color/colorref.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/units/qpagelayout.h"
#include "platform/windows/activation.h"
#include "platform/windows/fittotext.h"
#include "platform/windows/ownership.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

namespace pelapad::platform {

namespace {

QMessageBox::StandardButton standardButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::OK:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Abort:
        return QMessageBox::Abort;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    case MsgAnswer::Ignore:
        return QMessageBox::Ignore;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QString startPath(const FileRequest &request)
{
    if (request.fileName.isEmpty())
        return request.initDir;
    if (request.initDir.isEmpty() || QFileInfo(request.fileName).isAbsolute())
        return request.fileName;
    return QDir(request.initDir).filePath(request.fileName);
}

// The extension of a filter's first pattern ("Pelapad Files(*.pdz)" -> "pdz"); empty for "*.*".
QString filterSuffix(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const QString patterns = open >= 0 ? filter.mid(open + 1).chopped(1) : filter;
    const QString first = patterns.split(u' ', Qt::SkipEmptyParts).value(0).split(u';').value(0);
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = first.mid(2);
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

// Runs a dialog asked from `asking`; Rejected also when it went with its owner while it was up
// (a window that a timer closed), which then deleted it. The dialog is the asking window's and
// opens by the program's one placement rule (placeToOpen). Once it has gone, the keys go back to
// the window that asked.
template <typename Dialog>
int runDialog(std::unique_ptr<Dialog> &dialog, QWidget *asking, QWindow *outer = nullptr)
{
    // Owned by no window of ours, it belongs to the other program's window that owns the window
    // asking (a plug-in's host, before the plug-in's window is up).
    if (!dialog->parentWidget() && outer) {
        (void)dialog->winId();
        dialog->windowHandle()->setTransientParent(outer);
    }
    // A dialog of the other program's window is left where the window manager puts it over
    // that window.
    if (asking || !outer)
        placeToOpen(dialog.get(), asking);
    const QPointer<QDialog> alive(dialog.get());
    const QPointer<QWidget> back(asking);
    const int result = dialog->exec();
    if (!alive)
        (void)dialog.release();
    else
        dialog->hide();
    if (back)
        Activation::instance().handBack(back);
    return alive ? result : QDialog::Rejected;
}

std::optional<FileAnswer> runFileDialog(
    QWidget *parent, QWindow *outer, const FileRequest &request, bool save)
{
    const QStringList filters = qtFileFilters(request.filter);
    auto owned = std::make_unique<QFileDialog>(parent, request.title, startPath(request));
    QFileDialog &dialog = *owned;
    dialog.setNameFilters(filters);
    if (const QString selected = filters.value(request.filterIndex - 1); !selected.isEmpty())
        dialog.selectNameFilter(selected);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets the chosen type's, as desktop programs do; the
        // question before replacing a file then asks about that very name.
        dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString &filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (runDialog(owned, parent, outer) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    return FileAnswer { path, index >= 0 ? static_cast<int>(index) + 1 : request.filterIndex };
}

// A message breaks its lines where its text does: the box is as wide as its longest line (while
// the screen has room), never wrapping one in the middle of a sentence. A line wider than the
// widest box the screen takes is wrapped between words: Qt's message box is never wider than
// that, and a label set wider would be cut at its right edge.
void keepLineBreaks(QMessageBox &box, const QString &text)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen *screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : widest;
    // QMessageBox's own limit on its width.
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    int beside = 0;
    if (const QLayout *layout = box.layout()) {
        const QMargins margins = layout->contentsMargins();
        beside = margins.left() + margins.right();
        if (const auto *grid = qobject_cast<const QGridLayout *>(layout))
            beside += 2 * std::max(grid->horizontalSpacing(), 0);
    }
    if (const auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        beside += icon->sizeHint().width();
    const int room = std::min(screenWidth * 3 / 4, boxLimit - beside);
    // One pixel more: a line exactly as wide as the label may still be wrapped.
    label->setMinimumWidth(std::max(0, std::min(widest + 1, room)));
}

} // namespace

WidgetDialogPresenter::WidgetDialogPresenter(QWidget *parent)
    : m_parent(parent)
{ }

QWidget *WidgetDialogPresenter::ownerFor(QWidget *asking, QWidget *fallback)
{
    QWidget *window = asking ? asking->window() : fallback ? fallback->window() : nullptr;
    if (!window)
        return nullptr;
    // A window that went asks from the window that opened it (a timer's question after its
    // window closed).
    while (window && (!window->isVisible() || window->isMinimized()))
        window = ownerOf(window);
    // A window locked by another (the frame under a locking window) asks from the modal window
    // that takes the input, else from none: a dialog of a disabled window is disabled with it.
    if (window && !window->isEnabled()) {
        QWidget *modal = QApplication::activeModalWidget();
        window = modal && modal->isVisible() ? modal : nullptr;
    }
    return window;
}

QWindow *WidgetDialogPresenter::outerOwner(const QWidget *asking) const
{
    const QWidget *window = asking ? asking->window() : m_parent ? m_parent->window() : nullptr;
    QWindow *parent
        = window && window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    if (!parent)
        return nullptr;
    const QWidgetList ours = QApplication::topLevelWidgets();
    const bool isOurs = std::any_of(ours.begin(), ours.end(),
        [parent](const QWidget *w) { return w->windowHandle() == parent; });
    return isOurs ? nullptr : parent;
}

WidgetDialogPresenter::Asked WidgetDialogPresenter::takeAsked()
{
    auto *asking = qobject_cast<QWidget *>(takeAskingWindow());
    return { ownerFor(asking, m_parent), outerOwner(asking) };
}

std::unique_ptr<QMessageBox> WidgetDialogPresenter::buildMessageBox(
    const MessageRequest &request, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(request.title);
    QString text = request.prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(boxIcon(request.icon));
    QMessageBox::StandardButtons buttons;
    for (MsgAnswer a : answersOf(request.buttons))
        buttons |= standardButton(a);
    box->setStandardButtons(buttons);
    box->setDefaultButton(standardButton(defaultAnswer(request)));
    if (const std::optional<MsgAnswer> esc = escapeAnswer(request.buttons))
        box->setEscapeButton(standardButton(*esc));
    if (request.rightToLeft)
        box->setLayoutDirection(Qt::RightToLeft);
    // A short message makes a box too narrow for its title beside the title bar's buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleBarWidth(box.get()) - margins.left() - margins.right(),
                          0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    keepLineBreaks(*box, text);
    return box;
}

MsgAnswer WidgetDialogPresenter::answerOf(QMessageBox &box)
{
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MsgAnswer::OK;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Abort:
        return MsgAnswer::Abort;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Ignore:
        return MsgAnswer::Ignore;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        break;
    }
    return MsgAnswer::Cancel;
}

MsgAnswer WidgetDialogPresenter::msgBox(const MessageRequest &request)
{
    const Asked asked = takeAsked();
    std::unique_ptr<QMessageBox> box = buildMessageBox(request, asked.owner);
    runDialog(box, box->parentWidget(), asked.outer);
    if (!box)
        return escapeAnswer(request.buttons).value_or(MsgAnswer::Cancel);
    return answerOf(*box);
}

std::unique_ptr<QInputDialog> WidgetDialogPresenter::buildInputDialog(
    const InputRequest &request, QWidget *parent)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(request.title);
    QString label = request.prompt;
    label.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dialog->setLabelText(label);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(request.defaultText);
    return dialog;
}

InputAnswer WidgetDialogPresenter::inputBox(const InputRequest &request)
{
    const Asked asked = takeAsked();
    std::unique_ptr<QInputDialog> dialog = buildInputDialog(request, asked.owner);
    if (runDialog(dialog, dialog->parentWidget(), asked.outer) != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

std::optional<FileAnswer> WidgetDialogPresenter::showOpen(const FileRequest &request)
{
    const Asked asked = takeAsked();
    return runFileDialog(asked.owner, asked.outer, request, false);
}

std::optional<FileAnswer> WidgetDialogPresenter::showSave(const FileRequest &request)
{
    const Asked asked = takeAsked();
    return runFileDialog(asked.owner, asked.outer, request, true);
}

std::unique_ptr<QColorDialog> WidgetDialogPresenter::buildColorDialog(
    const ColorRequest &request, QWidget *parent)
{
    auto dialog = std::make_unique<QColorDialog>(parent);
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    // Colours are opaque 0x00BBGGRR values: no alpha to choose. Qt's dialog always shows its
    // custom colours, so fullOpen needs nothing more here.
    dialog->setOption(QColorDialog::ShowAlphaChannel, false);
    dialog->setCurrentColor(ColorRef(request.initialColor).to<QColor>());
    return dialog;
}

std::optional<int> WidgetDialogPresenter::showColor(const ColorRequest &request)
{
    const Asked asked = takeAsked();
    std::unique_ptr<QColorDialog> dialog = buildColorDialog(request, asked.owner);
    if (runDialog(dialog, dialog->parentWidget(), asked.outer) != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog->selectedColor();
    if (!chosen.isValid())
        return std::nullopt;
    return ColorRef::of(chosen).value();
}

std::unique_ptr<FontDialog> WidgetDialogPresenter::buildFontDialog(
    const FontRequest &request, QWidget *parent)
{
    return std::make_unique<FontDialog>(request, parent);
}

std::optional<FontSpec> WidgetDialogPresenter::showFont(const FontRequest &request)
{
    const Asked asked = takeAsked();
    std::unique_ptr<FontDialog> dialog = buildFontDialog(request, asked.owner);
    if (runDialog(dialog, dialog->parentWidget(), asked.outer) != QDialog::Accepted)
        return std::nullopt;
    return dialog->font();
}

std::optional<PrintAnswer> WidgetDialogPresenter::showPrinter(const PrintRequest &request)
{
    QPrinter printer;
    printer.setCopyCount(request.copies);
    if (!request.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.outputFile);
    }
    printer.setPageLayout(toQPageLayout(request.page));
    const Asked asked = takeAsked();
    auto owned = std::make_unique<QPrintDialog>(&printer, asked.owner);
    QPrintDialog &dialog = *owned;
    dialog.setMinMax(request.minPage, request.maxPage);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options.setFlag(QAbstractPrintDialog::PrintSelection, request.selectionAvailable);
    options.setFlag(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOptions(options);
    if (request.fromPage > 0)
        dialog.setFromTo(request.fromPage, request.toPage);
    if (runDialog(owned, owned->parentWidget(), asked.outer) != QDialog::Accepted)
        return std::nullopt;
    PrintAnswer answer;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::PageRange:
        answer.range = PrintAnswer::Range::Pages;
        answer.fromPage = printer.fromPage();
        answer.toPage = printer.toPage();
        break;
    case QAbstractPrintDialog::Selection:
        answer.range = PrintAnswer::Range::Selection;
        break;
    default:
        answer.range = PrintAnswer::Range::All;
        break;
    }
    answer.copies = printer.copyCount();
    answer.printerName = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        answer.outputFile = printer.outputFileName();
    return answer;
}

namespace {

// Qt's page set-up lists a size of no standard paper as "Custom" but opens on its first paper:
// it is turned to "Custom" and given the page's size in the unit it shows.
void showCustomPageSize(QPageSetupDialog &dialog, const QPageLayout &layout)
{
    if (layout.pageSize().id() != QPageSize::Custom)
        return;
    auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
    auto *units = dialog.findChild<QComboBox *>(QStringLiteral("unitCombo"));
    auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("pageWidth"));
    auto *height = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("pageHeight"));
    if (!sizes || !units || !width || !height)
        return;
    // Every paper carries its size; "Custom" carries none.
    int custom = -1;
    for (int i = 0; i < sizes->count(); ++i)
        if (!sizes->itemData(i).isValid())
            custom = i;
    if (custom < 0)
        return;
    sizes->setCurrentIndex(custom);
    const QRectF page = layout.fullRect(qvariant_cast<QPageLayout::Unit>(units->currentData()));
    width->setValue(page.width());
    height->setValue(page.height());
}

// Whether two pages differ by no more than the page set-up rounds: it holds lengths to a
// hundredth of its unit, an inch at the most.
bool sameAsShown(const PageLayout &a, const PageLayout &b)
{
    constexpr int kRounding = 8; // twips, above half a hundredth of an inch
    auto near = [](int x, int y) { return std::abs(x - y) <= kRounding; };
    return a.page.orientation == b.page.orientation && near(a.page.width, b.page.width)
        && near(a.page.height, b.page.height) && near(a.margins.left, b.margins.left)
        && near(a.margins.top, b.margins.top) && near(a.margins.right, b.margins.right)
        && near(a.margins.bottom, b.margins.bottom);
}

} // namespace

std::optional<PageSetupAnswer> WidgetDialogPresenter::showPageSetup(const PageSetupRequest &request)
{
    QPrinter printer;
    const QPageLayout page = toQPageLayout(request);
    printer.setPageLayout(page);
    const Asked asked = takeAsked();
    auto owned = std::make_unique<QPageSetupDialog>(&printer, asked.owner);
    QPageSetupDialog &dialog = *owned;
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    showCustomPageSize(dialog, page);
    if (runDialog(owned, owned->parentWidget(), asked.outer) != QDialog::Accepted)
        return std::nullopt;
    // A page left as it was keeps its lengths to the twip.
    const PageLayout chosen = fromQPageLayout(printer.pageLayout());
    return sameAsShown(chosen, request) ? request : chosen;
}

} // namespace pelapad::platform
