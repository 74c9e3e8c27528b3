#pragma once

// The font dialog: face, size, bold, italic, underline, strike-through and colour in one
// window, which Qt's own font dialog cannot do (it has no colour). Face names are kept as
// written, installed or not.

#include "platform/dialogs/dialogs.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace pelapad::platform {

class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(const FontRequest &request, QWidget *parent = nullptr);

    FontSpec font() const;
    void setFont(const FontSpec &spec);
    // The colour button's own dialog asks through this; tests replace it.
    void setColorPicker(std::function<std::optional<int>(int)> picker)
    {
        m_pickColor = std::move(picker);
    }
    void chooseColor();

private:
    void refreshSample();

    QComboBox *m_face = nullptr;
    QComboBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strike = nullptr;
    QPushButton *m_color = nullptr;
    QLabel *m_sample = nullptr;
    int m_colorValue = 0;
    std::function<std::optional<int>(int)> m_pickColor;
};

} // namespace pelapad::platform
