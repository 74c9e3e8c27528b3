/*
 * Builds a small tool window that stays above other windows, with a wait label over a progress
 * bar. The bar's 0 to 100 range lets a caller pass a percentage straight in.
 */
#include "plugins/romakan/forms/form2.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace romakan::forms {

Form2::Form2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Loading ...."));
    Label1 = new QLabel(QStringLiteral("Please Wait ...."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A value of 37 fills 37 percent of the bar.
    ProgressBar1->setRange(0, 100);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
}

} // namespace romakan::forms
