/*
 * Lists the remembered files that still exist and hands the chosen one to the main frame, by the
 * Open button or a double-click. Form_Load fills three parallel lists from one trimmed recent
 * list: List3 shows the names, hidden List1 holds the paths on the same rows, and hidden List2
 * holds the raw lines. chosenPath reads List1 at List3's current row, so the lists must stay the
 * same length and order. The window deletes itself when it closes. It closes on Escape or when it
 * loses activation to another window, except while its own message box is up.
 */
#include "shell/forms/frmrecent.h"

#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/windows/deactivation.h"
#include "shell/core/fileprocs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::shell {

frmRecent::frmRecent(platform::AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmRecent"));
    setWindowTitle(QStringLiteral("Open Recent"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_label1 = new QLabel(QStringLiteral("Select a file and click open"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_list3 = new QListWidget(this);
    m_list3->setObjectName(QStringLiteral("List3"));
    m_list3->setFont(QFont(QStringLiteral("Tahoma")));
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->hide();
    m_list2 = new QListWidget(this);
    m_list2->setObjectName(QStringLiteral("List2"));
    m_list2->hide();
    m_command1 = new QPushButton(QStringLiteral("&Open"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_list3);
    layout->addWidget(m_command1);
    resize(360, 300);

    connect(m_command1, &QPushButton::clicked, this, &frmRecent::Command1_Click);
    connect(m_list3, &QListWidget::itemDoubleClicked, this, &frmRecent::List3_DblClick);
    Form_Load();
}

void frmRecent::Form_Load()
{
    // Each entry is tested with FileExists while the list is loaded.
    const RecentList list = loadAndTrimRecentList(FileExists);
    m_list2->addItems(list.lines);
    m_list1->addItems(list.paths);
    m_list3->addItems(list.names);
}

std::optional<QString> frmRecent::chosenPath()
{
    const int row = m_list3->currentRow();
    // Nothing chosen: nothing to open.
    if (row < 0 || row >= m_list1->count())
        return std::nullopt;
    // The file is checked again here because it can vanish between loading the list and choosing
    // from it.
    const QString path = m_list1->item(row)->text();
    if (!FileExists(path)) {
        QPointer<frmRecent> self(this);
        // The message box takes the activation; m_inMessage keeps changeEvent from closing the
        // window under it. The QPointer lets the flag be reset only if the window survived the
        // box.
        m_inMessage = true;
        platform::WindowDialogs(*m_context.dialogs, this)
            .msgBox(QStringLiteral("The File ") + path + QStringLiteral(" Was Not Found !"),
                platform::MsgButtons::OKOnly, platform::MsgIcon::None,
                QString::fromUtf16(platform::kProgramTitle));
        if (self)
            m_inMessage = false;
        return std::nullopt;
    }
    return path;
}

void frmRecent::openInMain(const QString &path)
{
    if (m_context.frame)
        m_context.frame->openFile(path);
}

void frmRecent::Command1_Click()
{
    const auto path = chosenPath();
    if (!path)
        return;
    openInMain(*path);
    QPointer<frmRecent> self(this);
    // Pending events run first, and the window may be deleted among them because it deletes on
    // close. It is closed here only if it still exists.
    QCoreApplication::processEvents();
    if (self)
        close();
}

void frmRecent::List3_DblClick()
{
    const auto path = chosenPath();
    if (!path)
        return;
    openInMain(*path);
    hide();
    close();
}

void frmRecent::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing the activation to another window closes and deletes this one.
    if (!m_inMessage && platform::lostActivationToAnotherWindow(this, event))
        close();
}

void frmRecent::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pelapad::shell
