// Saving the view as a picture: the screen shot of the text box and the deferred "Save Picture"
// step that leads to the image output options.

#include "document/forms/frameservices.h"
#include "document/forms/frmdocument.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/units/twips.h"
#include "print/core/pagerender.h"
#include "print/core/pictureconverter.h"
#include "shell/core/fileprocs.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

#include <cmath>

namespace pelapad::document {

void frmDocument::setUpViewImage()
{
    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->hide();
    connect(Timer2(), &platform::FormTimer::Timer, this, &frmDocument::Timer2_Timer);
}

bool frmDocument::ImageConverterCall(int quality)
{
    return print::convertBitmapToJpeg(quality);
}

void frmDocument::CtlScreenShot(richtext::RichTextBox *rtf, const QString &path, QLabel *picture)
{
    if (!rtf)
        return;
    QPointer<richtext::RichTextBox> box(rtf);
    const bool hidden = rtf->hideSelection();
    // Neither caret nor selection belongs in the picture.
    m_list3->setFocus();
    rtf->setHideSelection(true);
    const double twipsPerPixelX
        = platform::twipsPerPixel(rtf->logicalDpiX() > 0 ? rtf->logicalDpiX() : 96);
    const double twipsPerPixelY
        = platform::twipsPerPixel(rtf->logicalDpiY() > 0 ? rtf->logicalDpiY() : 96);
    // The vertical scroll bar and the lower border stay out of the picture.
    const QSize size(std::max(1, rtf->width() - int(std::lround(400 / twipsPerPixelX))),
        std::max(1, rtf->height() - int(std::lround(80 / twipsPerPixelY))));
    const QImage image = rtf->grab(QRect(QPoint(0, 0), size)).toImage();
    if (picture) {
        picture->setFrameShape(QFrame::NoFrame);
        picture->resize(size);
        picture->setPixmap(QPixmap::fromImage(image));
    }
    if (!shell::IsFileWritable(path)) {
        m_frame.presenter().msgBox(
            path + QStringLiteral(" Is Read Only ! Please Select Another File To Save !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None,
            QString::fromUtf16(platform::kProgramTitle));
    } else {
        // Failures leave the target missing or as it was; the caller sees no file.
        print::writePicture(image, path, 50);
    }
    if (box) {
        box->setHideSelection(hidden);
        box->setFocus();
    }
}

void frmDocument::Timer2_Timer()
{
    Timer2()->setEnabled(false);
    platform::FileRequest request;
    request.title = QStringLiteral("Save Picture");
    request.filter = QStringLiteral("BMP Files (*.bmp)|*.bmp|jpg Files (*.jpg)|*.jpg");
    QPointer<frmDocument> self(this);
    const std::optional<platform::FileAnswer> answer = m_frame.presenter().showSave(request);
    if (!self || !answer || answer->fileName.isEmpty())
        return;
    QCoreApplication::processEvents();
    if (self)
        m_frame.showImageOutput(answer->fileName);
}

} // namespace pelapad::document
