#pragma once

// Printing behind a seam, so that tests never open a print dialog or reach a printer.

class QTextDocument;
class QWidget;

namespace romakan::forms {

class Printing
{
public:
    enum class Result { Printed, Cancelled, Failed };
    virtual ~Printing() = default;
    // Asks for a printer and prints the whole document on it.
    virtual Result print(QTextDocument &document, QWidget *parent) = 0;
};

// The print dialog, without page ranges or a selection option, and QPrinter.
class DialogPrinting : public Printing
{
public:
    Result print(QTextDocument &document, QWidget *parent) override;
};

} // namespace romakan::forms
