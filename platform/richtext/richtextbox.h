#pragma once

// RichTextBox: the rich-text control the forms are built around (rtfText), a QTextEdit that
// shows a RichTextModel and raises the control's events.
//
// Naming as in richtextmodel.h: the control's members in camelBack, P read by p() and written
// by setP(), events as signals with the control's own names. The model's members are repeated here
// so that forms call them on the control. Left, Top, Width and Height are leftTwips() ...
// setHeightTwips(), beside QWidget's pixel geometry. SetFocus is QWidget::setFocus().
//
// Key events carry Windows virtual-key numbers and the shift mask 1 Shift, 2 Ctrl, 4 Alt, by
// reference: a handler that sets the key code (or character code) to 0 swallows the key, one
// that changes the character code types that character instead. Connect them directly (not
// queued). Mouse positions are twips from the top left of the control; buttons 1 left, 2 right,
// 4 middle.

#include "platform/richtext/richtextmodel.h"

#include <QPointer>
#include <QTextEdit>

#include <functional>

namespace pelapad::richtext {

class RichTextBox : public QTextEdit, private ModelView
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);
    // Shows model (not taken over; it must outlive the box).
    explicit RichTextBox(RichTextModel *model, QWidget *parent = nullptr);
    ~RichTextBox() override;

    RichTextModel *model() const { return m_model; }

    // Keys the document claims before the main window's menu short-cuts see them. Other keys
    // with Ctrl or Alt go to a menu short-cut first when there is one (Ctrl+Z, Ctrl+C ... reach
    // the control only when no menu takes them); Ctrl+Z is the single-level undo. The control
    // edits only with its own keys (controlKey() in keymap.h); a command's key that reaches it
    // runs the command (or nothing, while the command is disabled).
    using KeyClaim = std::function<bool(int keyCode, int shift)>;
    void setKeyClaim(KeyClaim claim) { m_claim = std::move(claim); }

    // True while a key typed in the control is being applied (its Change comes from the keyboard).
    bool applyingKey() const { return m_applyingKey; }

    // While on, neither the selection nor the caret is drawn (for pictures of the view).
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);

    // mouse_event: a left button down and up at a screen position, as the user's own click
    // (the caret moves there and MouseDown, MouseUp and Click are raised).
    void leftClickAt(const QPoint &globalPosition);

    int leftTwips() const;
    void setLeftTwips(int twips);
    int topTwips() const;
    void setTopTwips(int twips);
    int widthTwips() const;
    void setWidthTwips(int twips);
    int heightTwips() const;
    void setHeightTwips(int twips);

    // The model's members.
    QString text() const { return m_model->text(); }
    void setText(const QString &text) { m_model->setText(text); }
    int textLength() const { return m_model->textLength(); }
    bool isEmpty() const { return m_model->isEmpty(); }
    QByteArray textRTF() const { return m_model->textRTF(); }
    qsizetype textRTFLength() const { return m_model->textRTFLength(); }
    LoadResult setTextRTF(QByteArrayView rtf) { return m_model->setTextRTF(rtf); }
    int selStart() const { return m_model->selStart(); }
    bool setSelStart(int start) { return m_model->setSelStart(start); }
    int selLength() const { return m_model->selLength(); }
    bool setSelLength(int length) { return m_model->setSelLength(length); }
    bool select(int start, int length) { return m_model->select(start, length); }
    QString selText() const { return m_model->selText(); }
    void setSelText(const QString &text) { m_model->setSelText(text); }
    QByteArray selRTF() const { return m_model->selRTF(); }
    LoadResult setSelRTF(QByteArrayView rtf) { return m_model->setSelRTF(rtf); }
    std::optional<QString> selFontName() const { return m_model->selFontName(); }
    bool setSelFontName(const QString &face) { return m_model->setSelFontName(face); }
    std::optional<double> selFontSize() const { return m_model->selFontSize(); }
    bool setSelFontSize(double points) { return m_model->setSelFontSize(points); }
    std::optional<int> selColor() const { return m_model->selColor(); }
    bool setSelColor(int colorRef) { return m_model->setSelColor(colorRef); }
    std::optional<bool> selBold() const { return m_model->selBold(); }
    void setSelBold(bool on) { m_model->setSelBold(on); }
    std::optional<bool> selItalic() const { return m_model->selItalic(); }
    void setSelItalic(bool on) { m_model->setSelItalic(on); }
    std::optional<bool> selUnderline() const { return m_model->selUnderline(); }
    void setSelUnderline(bool on) { m_model->setSelUnderline(on); }
    std::optional<bool> selStrikeThru() const { return m_model->selStrikeThru(); }
    void setSelStrikeThru(bool on) { m_model->setSelStrikeThru(on); }
    std::optional<int> selCharOffset() const { return m_model->selCharOffset(); }
    bool setSelCharOffset(int twips) { return m_model->setSelCharOffset(twips); }
    std::optional<int> selAlignment() const { return m_model->selAlignment(); }
    bool setSelAlignment(int alignment) { return m_model->setSelAlignment(alignment); }
    std::optional<bool> selBullet() const { return m_model->selBullet(); }
    void setSelBullet(bool on) { m_model->setSelBullet(on); }
    std::optional<int> selIndent() const { return m_model->selIndent(); }
    bool setSelIndent(int twips) { return m_model->setSelIndent(twips); }
    std::optional<int> selRightIndent() const { return m_model->selRightIndent(); }
    bool setSelRightIndent(int twips) { return m_model->setSelRightIndent(twips); }
    std::optional<int> selHangingIndent() const { return m_model->selHangingIndent(); }
    bool setSelHangingIndent(int twips) { return m_model->setSelHangingIndent(twips); }
    int rightMargin() const { return m_model->rightMargin(); }
    bool setRightMargin(int twips) { return m_model->setRightMargin(twips); }
    int backColor() const { return m_model->backColor(); }
    bool setBackColor(int colorRef) { return m_model->setBackColor(colorRef); }
    QString fontName() const { return m_model->fontName(); }
    void setFontName(const QString &face) { m_model->setFontName(face); }
    double fontSize() const { return m_model->fontSize(); }
    bool setFontSize(double points) { return m_model->setFontSize(points); }
    [[nodiscard]] LoadResult loadFile(const QString &path) { return m_model->loadFile(path); }
    [[nodiscard]] bool saveFile(
        const QString &path, QString *error = nullptr, const platform::InPlaceNotice &inPlace = {})
    {
        return m_model->saveFile(path, error, inPlace);
    }
    int find(const QString &what, int start = 0, int end = -1, int options = 0)
    {
        return m_model->find(what, start, end, options);
    }
    int getLineFromChar(int offset) const { return m_model->getLineFromChar(offset); }
    int lineIndex(int line) const { return m_model->lineIndex(line); }
    int lineCount() const { return m_model->lineCount(); }
    bool canUndo() const { return m_model->canUndo(); }
    void undo() { m_model->undo(); } // EM_UNDO
    void cut() { m_model->cut(); } // WM_CUT
    void copy() { m_model->copy(); } // WM_COPY
    void paste() { m_model->paste(); } // WM_PASTE
    bool canPaste() const { return m_model->canPaste(); }
    int formatRange(QPaintDevice *device, const QRect &drawRect, const QRect &pageRect, int cpMin,
        int cpMax = -1, bool render = true)
    {
        return m_model->formatRange(device, drawRect, pageRect, cpMin, cpMax, render);
    }
    int formatRange(
        QPainter *painter, const QRect &drawRect, const QRect &pageRect, int cpMin, int cpMax = -1)
    {
        return m_model->formatRange(painter, drawRect, pageRect, cpMin, cpMax);
    }
    void formatRangeDone() { m_model->formatRangeDone(); }
    bool selPrint(QPagedPaintDevice *device, const QRect &drawRect)
    {
        return m_model->selPrint(device, drawRect);
    }

Q_SIGNALS:
    void Change();
    void SelChange();
    void KeyDown(int &keyCode, int &shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int &shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QTextCursor viewCursor() const override { return textCursor(); }
    void setViewCursor(const QTextCursor &cursor) override { setTextCursor(cursor); }
    void viewSettingsChanged() override;
    void attach();
    void applyPalette();
    // Draws the automatic text on a background of its own in the paragraphs from to to in the
    // colour readable there.
    void showAutomaticText(int from, int to);
    // A key that a command of the window holds: runs the command when the window's short-cuts
    // could not (the window is not active); true when some command holds the key.
    bool takenByCommand(const QKeyEvent &e);
    double twipsX(double pixels) const;
    double twipsY(double pixels) const;

    RichTextModel *m_model;
    QList<QTextEdit::ExtraSelection> m_automaticText;
    KeyClaim m_claim;
    bool m_hideSelection = false;
    bool m_pressed = false;
    bool m_applyingKey = false;
};

} // namespace pelapad::richtext
