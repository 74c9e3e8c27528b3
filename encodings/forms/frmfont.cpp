/*
 * Lists Kandy-style faces on the left and Apple-style faces on the right, read from data files
 * plus a few built-in names, and previews the current face in Label1. Moving the mouse over a
 * list's viewport selects the item under the pointer, which previews it through
 * currentTextChanged. A button release then calls applyFrom, which checks the face against the
 * host's installed faces; it either hands the face to timer13 and closes, or reports it missing.
 * The window also closes on Escape and when activation moves to another window, except while its
 * own message box is up.
 */
#include "encodings/forms/frmfont.h"

#include "encodings/core/fontfamily.h"
#include "encodings/document/fonttables.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmtables.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/deactivation.h"
#include "platform/windows/ownership.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

// Same naming helper as in the other forms, taking a QString name.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Returns whatever lines readFontListLines puts into the list for the given data file.
QStringList listLines(QStringView file)
{
    QStringList lines;
    readFontListLines(platform::dataFile(file), &lines);
    return lines;
}

} // namespace

frmFont::frmFont(ConversionWindows &windows, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("Sinhala Fonts"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1 = named(new QGroupBox(QStringLiteral("Kandy Style"), this), QStringLiteral("Frame1"));
    m_frame2 = named(new QGroupBox(QStringLiteral("Apple Style"), this), QStringLiteral("Frame2"));
    m_frame3 = named(new QGroupBox(QStringLiteral("Preview"), this), QStringLiteral("Frame3"));
    m_list1 = named(new QListWidget(m_frame1), QStringLiteral("List1"));
    m_list2 = named(new QListWidget(m_frame2), QStringLiteral("List2"));
    m_command1 = named(
        new QPushButton(QStringLiteral("&Get Supplements"), m_frame1), QStringLiteral("Command1"));
    m_label1 = named(new QLabel(QStringLiteral("abcdefgh"), m_frame3), QStringLiteral("Label1"));
    m_command3
        = named(new QPushButton(QStringLiteral("&Add Fonts"), this), QStringLiteral("Command3"));
    // Label1 starts in Tahoma at 26.25 points until preview sets a face.
    QFont previewFont(QStringLiteral("Tahoma"));
    previewFont.setPointSizeF(26.25);
    m_label1->setFont(previewFont);
    auto *kandy = new QVBoxLayout(m_frame1);
    kandy->addWidget(m_list1, 1);
    kandy->addWidget(m_command1);
    (new QVBoxLayout(m_frame2))->addWidget(m_list2, 1);
    (new QVBoxLayout(m_frame3))->addWidget(m_label1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_frame1);
    lists->addWidget(m_frame2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(m_frame3);
    layout->addWidget(m_command3);
    resize(380, 420);

    for (QListWidget *list : { m_list1, m_list2 }) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMouseTracking(true);
        // Tracking on both the list and its viewport makes MouseMove arrive with no button held,
        // which the hot tracking needs. The filter sits on the viewport because that is the widget
        // that receives the mouse events.
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
        // currentTextChanged fires for selections made by hot tracking, by keyboard and by clicks
        // alike.
        connect(list, &QListWidget::currentTextChanged, this, &frmFont::preview);
    }
    connect(m_command1, &QPushButton::clicked, this, &frmFont::Command1_Click);
    connect(m_command3, &QPushButton::clicked, this, &frmFont::Command3_Click);

    Form_Load();
}

void frmFont::Form_Load()
{
    QStringList kandy = listLines(encodings::kKandyListFile);
    // Built-in names are added to the file lines before sorting, so they take their sorted place.
    kandy << QStringLiteral("dUderuVud") << QStringLiteral("MenduvakWeb");
    QStringList apple = listLines(encodings::kWijesekaraListFile);
    apple << QStringLiteral("MenduvakApple") << QStringLiteral("MenduvakType")
          << QStringLiteral("DL-Manel");
    sortFaceNames(kandy);
    sortFaceNames(apple);
    m_list1->addItems(kandy);
    m_list2->addItems(apple);
    // Only the first Kandy entry is previewed; no item is made current here.
    if (m_list1->count() > 0)
        preview(m_list1->item(0)->text());
}

void frmFont::preview(const QString &face)
{
    // currentTextChanged sends an empty string when a list is cleared, as Command1_Click does.
    if (face.isEmpty())
        return;
    QFont font(face);
    font.setPointSizeF(26.25);
    // Bold and italic are reset so every face is previewed in its regular style at the same size.
    font.setBold(false);
    font.setItalic(false);
    m_label1->setFont(font);
}

bool frmFont::eventFilter(QObject *watched, QEvent *event)
{
    // Events from any other watched object leave list null and fall through.
    QListWidget *list = watched == m_list1->viewport() ? m_list1
        : watched == m_list2->viewport()               ? m_list2
                                                       : nullptr;
    if (list && event->type() == QEvent::MouseMove) {
        // Hot tracking: the entry under the pointer becomes the selection.
        if (QListWidgetItem *item
            = list->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            list->setCurrentItem(item);
    } else if (list && event->type() == QEvent::MouseButtonRelease) {
        applyFrom(list);
    }
    // The event is always passed on, so the list still handles the move and the release itself.
    return QWidget::eventFilter(watched, event);
}

void frmFont::applyFrom(QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    const QString name = item ? item->text() : QString();
    if (name.isEmpty())
        return;
    const QStringList installed
        = m_windows.host().installedFaces ? m_windows.host().installedFaces() : QStringList();
    // Both the wanted name and each installed face go through upperCodes before they are compared.
    const QString wanted = text::upperCodes(name);
    bool found = false;
    for (const QString &face : installed)
        found = found || text::upperCodes(face) == wanted;
    if (found) {
        // The host's timer13 gets the face name as its tag and acts on its tick; without a timer13
        // the window still closes.
        if (platform::FormTimer *timer = m_windows.host().timer13) {
            timer->setTag(name);
            timer->setEnabled(true);
        }
        close();
        return;
    }
    QPointer<frmFont> self(this);
    // m_inMessage keeps changeEvent from closing the window when the message box takes the
    // activation.
    m_inMessage = true;
    m_windows.dialogs(this).msgBox(QStringLiteral("The Font ") + name
            + QStringLiteral(
                " is not installed correctly.\r\n\r\nTry installing it manually as the "
                "[ HELP > Links > Download Fonts ] page shows."),
        platform::MsgButtons::OKOnly, platform::MsgIcon::Information, programTitle());
    // The window may have been deleted while the modal message was up; in that case the flag is
    // left alone.
    if (self)
        m_inMessage = false;
}

void frmFont::Command1_Click()
{
    const QStringList installed
        = m_windows.host().installedFaces ? m_windows.host().installedFaces() : QStringList();
    QStringList list3;
    for (const QString &face : installed) {
        // The test ignores case, so any installed face with "supplement" in its name, in any case,
        // is added.
        if (face.contains(QStringLiteral("supplement"), Qt::CaseInsensitive))
            list3.append(face);
    }
    QStringList kandy;
    for (int row = 0; row < m_list1->count(); ++row)
        kandy.append(m_list1->item(row)->text());
    kandy += list3;
    sortFaceNames(kandy);
    // Updates stay off while the list is cleared and refilled, so it repaints only once.
    setUpdatesEnabled(false);
    m_list1->clear();
    m_list1->addItems(kandy);
    // The button is hidden after one use, so the supplements are added only once.
    m_command1->hide();
    setUpdatesEnabled(true);
}

void frmFont::Command3_Click()
{
    frmTables *tables = m_windows.tablesForm();
    // The tables window is opened over the host frame before this pop-up closes.
    platform::openWindow(tables, m_windows.host().frame);
    close();
}

void frmFont::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // lostActivationToAnotherWindow judges the change event; the check is skipped while this
    // form's message box is showing.
    if (!m_inMessage && platform::lostActivationToAnotherWindow(this, event))
        close();
}

void frmFont::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pelapad::encodings
