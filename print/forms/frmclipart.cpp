/*
 * Builds a file list beside a white fixed-size viewer and an insert button, then fills the list
 * from the clipart folder, or queues a close when that folder is missing. Clicking or moving in
 * the list loads the chosen picture into the viewer and records its path in m_shownFile; a WMF
 * that cannot be decoded is shown by name. Command1_Click turns m_shownFile into RTF scaled by the
 * screen's twips per pixel, puts it over the active document's selection, closes the window and
 * gives focus back to the document. Escape, or losing activation to another window, also closes
 * the window.
 */
#include "print/forms/frmclipart.h"

#include "document/forms/frmdocument.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/units/twips.h"
#include "platform/windows/deactivation.h"
#include "print/core/clipart.h"
#include "print/core/picturertf.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace pelapad::print {

frmClipart::frmClipart(
    platform::DialogPresenter &dialogs, ActiveDocument activeDocument, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs, this)
    , m_activeDocument(std::move(activeDocument))
{
    setObjectName(QStringLiteral("frmClipart"));
    setWindowTitle(QStringLiteral("Insert Clipart"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_file1 = new QListWidget(this);
    m_file1->setObjectName(QStringLiteral("File1"));
    auto *frame = new QGroupBox(QStringLiteral("Clipart Viewer"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *picture10 = new QLabel(frame);
    picture10->setObjectName(QStringLiteral("Picture10"));
    picture10->setAutoFillBackground(true);
    QPalette white = picture10->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture10->setPalette(white);
    // At 96 dpi a pixel is 15 twips, so the box is 217 by 169 pixels.
    picture10->setFixedSize(
        platform::twipsToPixelsRounded(3255, 96), platform::twipsToPixelsRounded(2535, 96));
    m_picture1 = new QLabel(picture10);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture1 covers the whole white box and scales its content to it, so every picture is
    // stretched to the box's size.
    m_picture1->setGeometry(picture10->rect());
    m_picture1->setScaledContents(true);
    (new QVBoxLayout(frame))->addWidget(picture10);
    m_command1 = new QPushButton(QStringLiteral("Insert This Clipart To Document"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));

    auto *right = new QVBoxLayout;
    right->addWidget(frame);
    right->addWidget(m_command1);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_file1, 1);
    layout->addLayout(right);
    resize(520, 280);

    // Both signals are needed: a click on the current row does not change the row, and arrow keys
    // change it without a click.
    connect(m_file1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    connect(m_file1, &QListWidget::currentRowChanged, this, [this] { File1_Click(); });
    connect(m_command1, &QPushButton::clicked, this, &frmClipart::Command1_Click);
    // The filter goes on the window and every child, so Escape is caught whichever widget has
    // focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    Form_Load();
}

frmClipart::~frmClipart() = default;

void frmClipart::Form_Load()
{
    m_folder = clipartFolder();
    if (!QFileInfo(m_folder).isDir()) {
        m_dialogs.msgBox(QStringLiteral("Clipart Folder Not Found !"), platform::MsgButtons::OKOnly,
            platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
        // Queued, so the close happens after the constructor has returned rather than during
        // construction.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    m_file1->addItems(clipartFiles(m_folder));
}

void frmClipart::File1_Click()
{
    const QListWidgetItem *item = m_file1->currentItem();
    if (!item)
        return;
    const QString path = QDir(m_folder).filePath(item->text());
    QImageReader reader(path);
    // The limit is in megabytes: a picture that would need more than 256 MB to decode fails, and
    // read() returns a null image.
    reader.setAllocationLimit(256);
    const QImage image = reader.read();
    // Any other unreadable file leaves the viewer and m_shownFile as they were.
    if (!image.isNull()) {
        m_picture1->setPixmap(QPixmap::fromImage(image));
        m_shownFile = path;
    } else if (QFileInfo(path).suffix().compare(u"wmf", Qt::CaseInsensitive) == 0) {
        // A metafile shows in the document; here it is named.
        m_picture1->setPixmap(QPixmap());
        m_picture1->setText(item->text());
        m_picture1->setAlignment(Qt::AlignCenter);
        m_shownFile = path;
    }
}

void frmClipart::Command1_Click()
{
    // QPointer becomes null if the document is destroyed, which the focus step after close()
    // relies on.
    QPointer<document::frmDocument> doc = m_activeDocument ? m_activeDocument() : nullptr;
    if (doc && !m_shownFile.isEmpty()) {
        // Falls back to 96 dpi when the logical DPI is not positive.
        const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
        const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
        const QByteArray rtf = clipartRtf(m_shownFile,
            ScreenScale { platform::twipsPerPixel(dpiX), platform::twipsPerPixel(dpiY) });
        if (!rtf.isEmpty()) {
            // One undo step for the insert, recorded after it.
            doc->setSuppressFlag(true);
            doc->rtfText()->setSelRTF(rtf);
            doc->setSuppressFlag(false);
            doc->Timer9()->setEnabled(true);
        }
    }
    // The window closes whether or not anything was inserted.
    close();
    // The user goes on typing where the picture went in, without a click.
    if (doc) {
        doc->window()->activateWindow();
        doc->rtfText()->setFocus();
    }
}

void frmClipart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only activation lost to another window closes it.
    if (platform::lostActivationToAnotherWindow(this, event))
        close();
}

bool frmClipart::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes Escape, so the list and buttons never see it.
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::print
