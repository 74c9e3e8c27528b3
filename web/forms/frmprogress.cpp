/*
 * Builds the shared progress window: a caption, a bar and a Cancel button stacked top to bottom,
 * in a dialog window that stays above the others and has only a title bar. Label1 and ProgressBar1
 * hand the caption and the bar to other code; nothing here moves the bar or changes the caption
 * after construction.
 */
#include "web/forms/frmprogress.h"

#include "platform/program/program.h"
#include "web/core/htmlexport.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::web {

frmProgress::frmProgress(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QString::fromUtf16(platform::kProgramTitle));
    m_label1 = new QLabel(QString::fromUtf16(kCaptionStart), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The range is 0 to 100, so a value set on the bar reads directly as a percentage.
    m_progressBar1->setRange(0, 100);
    m_command1 = new QPushButton(QStringLiteral("Cancel"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // The job runs to its end: the button cannot stop it, and says so by being greyed.
    m_command1->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_progressBar1);
    layout->addWidget(m_command1, 0, Qt::AlignRight);
    // A minimum width keeps a long caption from squeezing the bar into a narrow window.
    setMinimumWidth(360);
}

} // namespace pelapad::web
