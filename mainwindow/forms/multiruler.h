#pragma once

// The main window's side ruler: inches and eighths down the left edge of the document area.

#include <QWidget>

namespace pelapad::mainwindow {

class MultiRuler : public QWidget
{
    Q_OBJECT

public:
    explicit MultiRuler(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace pelapad::mainwindow
