/*
 * Finds installed faces whose names match a typed piece of text and adds the chosen ones to one
 * list of Font Tables. The constructor reads the installed names once, disables Font Tables and
 * takes the main window's lock. releaseOwners gives both back, and m_holding makes its calls from
 * Cancel, the close event and the destructor act only once. Go fills List1 with the matches. Add
 * Selected Fonts passes the selected names that the target list lacks to Font Tables, which stores
 * them.
 */
#include "encodings/forms/frmsearch.h"

#include "encodings/document/fonttables.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmtables.h"
#include "platform/windows/ownership.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

// Sets the object name and returns the same widget, so each control is created and named in one
// expression.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmSearch::frmSearch(ConversionWindows &windows, frmTables &tables, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_tables(tables)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search Font"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_text1 = named(
        new QLineEdit(QStringLiteral("Type The Font Here."), this), QStringLiteral("Text1"));
    m_command1 = named(new QPushButton(QStringLiteral("&Go"), this), QStringLiteral("Command1"));
    m_list1 = named(new QListWidget(this), QStringLiteral("List1"));
    m_list1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_command2 = named(
        new QPushButton(QStringLiteral("&Add Selected Fonts"), this), QStringLiteral("Command2"));
    m_command3
        = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command3"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_text1, 1);
    top->addWidget(m_command1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_command2);
    bottom->addWidget(m_command3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list1, 1);
    layout->addLayout(bottom);
    resize(360, 400);

    connect(m_command1, &QPushButton::clicked, this, &frmSearch::Command1_Click);
    connect(m_text1, &QLineEdit::returnPressed, this, &frmSearch::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmSearch::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &frmSearch::Command3_Click);

    // Form_Load
    m_installed
        = m_windows.host().installedFaces ? m_windows.host().installedFaces() : QStringList();
    // Font Tables waits for this window as the frame does: the window manager keeps this one
    // above Font Tables, not merely above the frame.
    platform::setOwner(this, &m_tables);
    // Font Tables takes no input until releaseOwners enables it again.
    m_tables.setEnabled(false);
    if (m_windows.host().mainLock)
        m_windows.host().mainLock(this, false);
    // Set even when the host has no mainLock, so the release still re-enables Font Tables.
    m_holding = true;
    m_text1->selectAll();
}

frmSearch::~frmSearch()
{
    // Covers a deletion that never passed through closeEvent; after a close it does nothing.
    releaseOwners();
}

void frmSearch::Command1_Click()
{
    m_list1->clear();
    m_list1->addItems(searchFaces(m_installed, m_text1->text()));
    // Every match starts selected, so Add takes them all unless the user deselects some.
    m_list1->selectAll();
    m_text1->setFocus();
}

void frmSearch::Command2_Click()
{
    const bool apple = m_tag == u"1";
    QStringList chosen;
    for (int row = 0; row < m_list1->count(); ++row) {
        if (m_list1->item(row)->isSelected())
            chosen.append(m_list1->item(row)->text());
    }
    // Only the target list is checked: a name already there is dropped, and an empty result skips
    // the write.
    const QStringList added = facesNotListed(chosen, m_tables.faces(apple));
    if (!added.isEmpty())
        m_tables.addFaces(apple, added);
    close();
}

void frmSearch::Command3_Click()
{
    releaseOwners();
    close();
}

void frmSearch::closeEvent(QCloseEvent *event)
{
    releaseOwners();
    event->accept();
}

void frmSearch::releaseOwners()
{
    if (!m_holding)
        return;
    m_holding = false;
    m_tables.setEnabled(true);
    if (m_windows.host().mainLock)
        m_windows.host().mainLock(this, true);
}

} // namespace pelapad::encodings
