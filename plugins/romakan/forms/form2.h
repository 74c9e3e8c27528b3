#pragma once

// The progress window of a long conversion.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace romakan::forms {

class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    QLabel *Label1;
    QProgressBar *ProgressBar1;
};

} // namespace romakan::forms
