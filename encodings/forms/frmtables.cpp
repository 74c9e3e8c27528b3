/*
 * Keeps the user's two font lists, Kandy faces and Apple (Wijesekara) faces, each in a data file
 * and shown in its own frame. Form_Load fills both editable combos with the installed faces and
 * reads both files. Every change goes through store, which writes the file first and updates the
 * in-memory list and its view only when the write succeeds. Add This and Search Fonts add names,
 * and Remove Selected rewrites the list without the selected rows. At most one Search Font window,
 * held in m_search, is open at a time.
 */
#include "encodings/forms/frmtables.h"

#include "encodings/core/fontfamily.h"
#include "encodings/document/fonttables.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmsearch.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/windows/ownership.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QString listFile(bool apple)
{
    // true picks the Wijesekara list file, false the Kandy one.
    return platform::dataFile(apple ? encodings::kWijesekaraListFile : encodings::kKandyListFile);
}

} // namespace

frmTables::frmTables(ConversionWindows &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("frmTables"));
    setWindowTitle(QStringLiteral("Font Tables"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1
        = named(new QGroupBox(QStringLiteral("Kandy Style Fonts"), this), QStringLiteral("Frame1"));
    m_frame2 = named(new QGroupBox(QStringLiteral("Apple Style (Wijesekara) Fonts"), this),
        QStringLiteral("Frame2"));
    // The names cross: List2 and Combo1 sit in the Kandy frame, List1 and Combo2 in the Apple
    // frame.
    m_list2 = named(new QListWidget(m_frame1), QStringLiteral("List2"));
    m_list1 = named(new QListWidget(m_frame2), QStringLiteral("List1"));
    m_combo1 = named(new QComboBox(m_frame1), QStringLiteral("Combo1"));
    m_combo2 = named(new QComboBox(m_frame2), QStringLiteral("Combo2"));
    const char16_t *captions[] = { u"Add This", u"Add This", u"Remove Selected", u"Remove Selected",
        u"Search Fonts", u"Search Fonts" };
    for (int i = 0; i < 6; ++i) {
        // Even indices go to the Kandy frame and odd ones to the Apple frame, so Command1, 3 and 5
        // act on Kandy and Command2, 4 and 6 on Apple.
        m_command[i]
            = named(new QPushButton(QString::fromUtf16(captions[i]), i % 2 ? m_frame2 : m_frame1),
                QStringLiteral("Command%1").arg(i + 1));
    }
    for (QListWidget *list : { m_list1, m_list2 })
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (QComboBox *combo : { m_combo1, m_combo2 })
        combo->setEditable(true);
    // first is 0 for Kandy or 1 for Apple; adding 2 and 4 picks that frame's Remove and Search
    // buttons from the interleaved array.
    const auto side = [this](QGroupBox *frame, QComboBox *combo, QListWidget *list, int first) {
        auto *grid = new QGridLayout(frame);
        grid->addWidget(combo, 0, 0);
        grid->addWidget(m_command[first], 0, 1);
        grid->addWidget(list, 1, 0, 1, 2);
        grid->addWidget(m_command[first + 2], 2, 0);
        grid->addWidget(m_command[first + 4], 2, 1);
    };
    side(m_frame1, m_combo1, m_list2, 0);
    side(m_frame2, m_combo2, m_list1, 1);
    m_label1 = named(
        new QLabel(QStringLiteral("Pelapad remembers these two types of fonts when you define "
                                  "them here. So in the future the programme does not need to "
                                  "ask what type of font you are using !"),
            this),
        QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    auto *frames = new QHBoxLayout;
    frames->addWidget(m_frame1);
    frames->addWidget(m_frame2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addWidget(m_label1);
    resize(640, 440);

    connect(m_command[0], &QPushButton::clicked, this, &frmTables::Command1_Click);
    connect(m_command[1], &QPushButton::clicked, this, &frmTables::Command2_Click);
    connect(m_command[2], &QPushButton::clicked, this, &frmTables::Command3_Click);
    connect(m_command[3], &QPushButton::clicked, this, &frmTables::Command4_Click);
    connect(m_command[4], &QPushButton::clicked, this, &frmTables::Command5_Click);
    connect(m_command[5], &QPushButton::clicked, this, &frmTables::Command6_Click);

    Form_Load();
}

frmTables::~frmTables()
{
    // An open Search Font window is deleted with this one; its destructor gives back the main
    // window's lock it took.
    delete m_search.data();
}

frmSearch *frmTables::searchWindow() const
{
    return m_search;
}

void frmTables::Form_Load()
{
    QStringList installed
        = m_windows.host().installedFaces ? m_windows.host().installedFaces() : QStringList();
    // Both combos get the same sorted installed names, with the first one selected, or none when
    // the list is empty.
    sortFaceNames(installed);
    for (QComboBox *combo : { m_combo1, m_combo2 }) {
        combo->addItems(installed);
        combo->setCurrentIndex(installed.isEmpty() ? -1 : 0);
    }
    // || stops at the first failure, so when the Apple file cannot be read the Kandy file is not
    // read either; one error box covers both.
    if (!readFontListLines(listFile(true), &m_apple)
        || !readFontListLines(listFile(false), &m_kandy))
        showError();
    // Sorted here as well, so lists read from file show in the same order as lists written by
    // addFaces.
    sortFaceNames(m_apple);
    sortFaceNames(m_kandy);
    showList(true);
    showList(false);
}

void frmTables::showError()
{
    m_windows.dialogs(this).msgBox(QStringLiteral("An Error Has Occured !"),
        platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, programTitle());
}

void frmTables::showList(bool apple)
{
    QListWidget *list = apple ? m_list1 : m_list2;
    list->clear();
    list->addItems(apple ? m_apple : m_kandy);
}

bool frmTables::store(bool apple, const QStringList &faces)
{
    QString error;
    // The file is written before anything else changes, so a failed write leaves the list and its
    // view as they were.
    switch (writeFontList(listFile(apple), faces, &error)) {
    case FontListWrite::Written:
        (apple ? m_apple : m_kandy) = faces;
        showList(apple);
        return true;
    case FontListWrite::Unencodable:
        // Here error holds the font name that could not be stored.
        m_windows.dialogs(this).msgBox(QStringLiteral("The font name ") + error
                + QStringLiteral(" has characters that the font list cannot hold."),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation, programTitle());
        return false;
    case FontListWrite::Failed:
        showError();
        return false;
    }
    return false;
}

bool frmTables::addFaces(bool apple, const QStringList &faces)
{
    // addFaces does not drop duplicates; both callers filter the names beforehand.
    QStringList all = apple ? m_apple : m_kandy;
    all += faces;
    sortFaceNames(all);
    return store(apple, all);
}

void frmTables::addThis(bool apple)
{
    QComboBox *combo = apple ? m_combo2 : m_combo1;
    QListWidget *list = apple ? m_list1 : m_list2;
    const QString name = combo->currentText();
    if (name.isEmpty()) {
        list->setFocus();
        return;
    }
    // Both branches ask both family tests; a name either test recognises counts as taken,
    // whichever list it was meant for.
    const bool claimed = apple
        ? (encodings::IsWijesekaraFont(name) || encodings::IsKandyFont(name))
        : (encodings::IsKandyFont(name) || encodings::IsWijesekaraFont(name));
    // facesNotListed is given both lists together, so an empty result means the name is already on
    // one of them: adding "X" to Apple while Kandy holds "X" is refused.
    if (claimed || !facesNotListed({ name }, m_apple + m_kandy).size()) {
        m_windows.dialogs(this).msgBox(QStringLiteral("The Font Is Already On The List !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None, programTitle());
        return;
    }
    if (addFaces(apple, { name }))
        list->setFocus();
}

void frmTables::removeSelected(bool apple)
{
    QListWidget *list = apple ? m_list1 : m_list2;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty()) {
        list->setFocus();
        return;
    }
    // The confirmation box may let this window be deleted before it returns, hence the self check.
    QPointer<frmTables> self(this);
    const auto answer = m_windows.dialogs(this).msgBox(apple
            ? QStringLiteral(
                "Are Your Sure You Want To Remove The Selected From the Apple Fonts List !")
            : QStringLiteral(
                "Are Your Sure You Want To Remove The Selected Font From the Kandy Fonts List !"),
        platform::MsgButtons::YesNo, platform::MsgIcon::None, programTitle());
    if (!self)
        return;
    if (answer == platform::MsgAnswer::Yes) {
        QStringList kept;
        // Unselected rows are kept in their shown order, which is the sorted list order, and
        // stored as the new list.
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isSelected())
                kept.append(list->item(row)->text());
        }
        store(apple, kept);
    }
    list->setFocus();
}

void frmTables::search(bool apple)
{
    // At most one Search Font window: a click while one is open does nothing.
    if (m_search)
        return;
    m_search = new frmSearch(m_windows, *this);
    // The tag tells Search Font which list to add to: "1" for Apple, "0" for Kandy.
    m_search->setTargetTag(apple ? QStringLiteral("1") : QStringLiteral("0"));
    platform::openWindow(m_search, this);
}

void frmTables::Command1_Click()
{
    addThis(false);
}
void frmTables::Command2_Click()
{
    addThis(true);
}
void frmTables::Command3_Click()
{
    removeSelected(false);
}
void frmTables::Command4_Click()
{
    removeSelected(true);
}
void frmTables::Command5_Click()
{
    search(false);
}
void frmTables::Command6_Click()
{
    search(true);
}

void frmTables::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pelapad::encodings
