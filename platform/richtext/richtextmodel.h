#pragma once

// The rich-text control's document and members, without a widget: the document windows show
// it through RichTextBox; hidden scratch boxes and the plug-ins use it alone.
//
// Naming: every member of the control keeps its name in camelBack. A property P is read by p() and
// written by setP() (Text: text()/setText(), SelRTF: selRTF()/setSelRTF(), Font.Name:
// fontName()/setFontName()); methods keep their names (LoadFile: loadFile(), GetLineFromChar:
// getLineFromChar()); the events are signals named exactly as the forms handle them (Change,
// SelChange).
// A setter that can refuse its value returns false and changes nothing. A value that is mixed
// over the selection reads as std::nullopt; an empty selection reads and sets the insertion
// format at the caret.
//
// Positions: offsets count characters of Text, the paragraphs joined with CR LF (no break
// after the last; a picture reads as one blank, a line break inside a paragraph as VT). An
// offset between CR and LF means the end of that paragraph. One position map answers every
// offset in O(log² n) without building the text (positionmap.h).
//
// Units: colours are 0x00BBGGRR (0x800000nn: a system colour, as forms store the colour of
// button text); paragraph indents and character offsets are twips as the RTF codec stores
// them; RightMargin, page rectangles, mouse positions and the control's geometry are twips at
// the logical DPI of the screen (1440 per inch); font sizes are points.
//
// Events: Change once per edit or per call, format changes included, never for a caret move
// nor for a format set at the caret (no text changes); SelChange once per caret or selection
// change. Both come after the call has done its work.

#include "platform/program/wholefile.h"
#include "platform/units/twips.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>

#include <QHash>

#include <cmath>
#include <memory>
#include <optional>

class QMimeData;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QRect;
class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace pelapad::rtf {
class WrittenSize;
}

namespace pelapad::richtext {

// What a view (RichTextBox) lends the model: its cursor is the selection.
class ModelView
{
public:
    virtual ~ModelView() = default;
    virtual QTextCursor viewCursor() const = 0;
    virtual void setViewCursor(const QTextCursor &cursor) = 0;
    virtual void viewSettingsChanged() = 0; // base font, right margin, back colour
};

struct LoadResult
{
    bool ok = false;
    bool wasRtf = false;
    bool truncated = false; // ok, but the RTF ends before its last group closes: what it held
                            // was read, and its end may be missing (error says so)
    QString error; // one line for the user when !ok or truncated
};

// What loadFile() does with RTF that ends before its last group closes.
enum class Truncated { Refuse, Keep };

class RichTextModel : public QObject
{
    Q_OBJECT

public:
    enum FindOption { FindWholeWord = 2, FindMatchCase = 4 };

    explicit RichTextModel(QObject *parent = nullptr);
    ~RichTextModel() override;

    QTextDocument *document() const { return m_document; }

    // --- whole text -------------------------------------------------------------------------
    QString text() const;
    void setText(const QString &text);
    int textLength() const; // length of text(), O(1)
    bool isEmpty() const; // O(1)
    QByteArray textRTF() const;
    // textRTF().size(); once the document is laid out (shown), kept up to date from each edit
    // instead of writing the document out.
    qsizetype textRTFLength() const;
    LoadResult setTextRTF(QByteArrayView rtf); // replaces everything; non-RTF reads as text
    LoadResult setTextRTF(QByteArrayView rtf, Truncated truncated);

    // --- selection --------------------------------------------------------------------------
    int selStart() const;
    bool setSelStart(int start); // collapses the selection to a caret at start
    int selLength() const;
    bool setSelLength(int length); // from selStart()
    bool select(int start, int length);
    QString selText() const;
    void setSelText(const QString &text);
    QByteArray selRTF() const;
    LoadResult setSelRTF(QByteArrayView rtfOrText);

    // --- character format of the selection ----------------------------------------------------
    std::optional<QString> selFontName() const;
    bool setSelFontName(const QString &face);
    std::optional<double> selFontSize() const;
    bool setSelFontSize(double points); // (0, 1638]
    std::optional<int> selColor() const;
    bool setSelColor(int colorRef);
    std::optional<bool> selBold() const;
    void setSelBold(bool on);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> selStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<int> selCharOffset() const; // twips, positive raises
    bool setSelCharOffset(int twips);

    // --- paragraph format of the selection ----------------------------------------------------
    std::optional<int> selAlignment() const; // 0 left, 1 right, 2 centre (3 justified, read only)
    bool setSelAlignment(int alignment);
    std::optional<bool> selBullet() const;
    void setSelBullet(bool on);
    std::optional<int> selIndent() const; // first line, from the left edge
    bool setSelIndent(int twips);
    std::optional<int> selRightIndent() const;
    bool setSelRightIndent(int twips);
    std::optional<int> selHangingIndent() const; // other lines, relative to the first
    bool setSelHangingIndent(int twips);

    // --- the control ------------------------------------------------------------------------
    int rightMargin() const { return m_rightMargin; } // twips; 0 wraps at the window
    bool setRightMargin(int twips);
    int backColor() const { return m_backColor; }
    QColor backQColor() const;
    bool setBackColor(int colorRef);
    QString fontName() const; // Font.Name: the base format of new or empty text
    void setFontName(const QString &face);
    double fontSize() const; // Font.Size
    bool setFontSize(double points);
    QFont baseFont() const;

    // --- files ------------------------------------------------------------------------------
    // RTF when it starts with "{\rtf", else Windows-1252 text.
    [[nodiscard]] LoadResult loadFile(const QString &path, Truncated truncated = Truncated::Refuse);
    // RTF, through the whole-file writer (which says when it must write in place).
    [[nodiscard]] bool saveFile(
        const QString &path, QString *error = nullptr, const platform::InPlaceNotice &inPlace = {});
    // What writing the document over path would lose that it does not hold, judged by the
    // version of the file it last read or wrote there: nothing (also for a file it never met),
    // the end of a file it read cut off, or what another window or program wrote there since.
    enum class SaveOver { Nothing, CutOffEnd, OtherChanges };
    SaveOver saveOverLoses(const QString &path) const;

    // --- search and lines ---------------------------------------------------------------------
    // Searches start..end (end < 0: to the end of the text); selects the hit and returns its
    // offset, or -1.
    int find(const QString &what, int start = 0, int end = -1, int options = 0);
    int getLineFromChar(int offset) const; // 0-based visual line holding the character
    int lineIndex(
        int line) const; // EM_LINEINDEX: offset of the line's first character, -1 past the end
    int lineCount() const;

    // --- editing ------------------------------------------------------------------------------
    bool canUndo() const;
    void undo(); // EM_UNDO: single level, a second undo takes the first back
    void cut();
    void copy() const;
    void paste();
    bool canPaste() const;
    QMimeData *createMimeData() const; // the selection as text/rtf and plain text
    void insertMimeData(const QMimeData *data); // RTF first, then text, then an image
    static bool canInsert(const QMimeData *data);

    // --- page rendering (EM_FORMATRANGE) --------------------------------------------------------
    // Draws the text from offset cpMin (to cpMax, -1 the end) into drawRect of the device, the
    // page being pageRect (both twips); returns the first offset not drawn. The layout is kept
    // between calls until formatRangeDone() or the next change of the document.
    int formatRange(QPaintDevice *device, const QRect &drawRect, const QRect &pageRect, int cpMin,
        int cpMax = -1, bool render = true);
    // The same on a painter already open on the device (printing several pages); no painter
    // measures only.
    int formatRange(
        QPainter *painter, const QRect &drawRect, const QRect &pageRect, int cpMin, int cpMax = -1);
    void formatRangeDone();
    // SelPrint: the selection, or the whole text when nothing is selected, page after page.
    bool selPrint(QPagedPaintDevice *device, const QRect &drawRect);

    // --- plumbing -----------------------------------------------------------------------------
    // Groups what happens inside into one Change and one SelChange. The outermost scope that
    // names an undo step makes everything inside one step of undo(): an Action stands alone;
    // Typing joins the typing before it unless the caret has moved or anything else happened
    // in between.
    class EditScope
    {
    public:
        enum class Step { None, Action, Typing };
        explicit EditScope(RichTextModel &model, Step step = Step::Action);
        ~EditScope();
        EditScope(const EditScope &) = delete;
        EditScope &operator=(const EditScope &) = delete;

    private:
        RichTextModel &m_model;
    };

    QTextCursor cursor() const;
    void setCursor(const QTextCursor &cursor);
    void setView(ModelView *view);
    ModelView *view() const { return m_view; }
    void selectionMayHaveChanged();

    static double dpiX();
    static double dpiY();
    static double twipsToPixels(double twips) { return platform::twipsToPixels(twips, dpiX()); }
    static int pixelsToTwips(double pixels)
    {
        return int(std::lround(platform::pixelsToTwips(pixels, dpiX())));
    }

Q_SIGNALS:
    void Change();
    void SelChange();

private:
    void onContentsChange(int position, int removed, int added);
    void onContentsChanged();
    void beginEdit(EditScope::Step step);
    void endEdit();
    void endUndoStep();
    void afterLoad();
    void setBaseFont(const QFont &font);
    void mergeSelFormat(const QTextCharFormat &format);
    QString faceOf(const QTextCharFormat &format) const;
    double sizeOf(const QTextCharFormat &format) const;
    template <typename F>
    auto charValue(F get) const -> std::optional<decltype(get(QTextCharFormat()))>;
    template <typename F>
    auto blockValue(F get) const -> std::optional<decltype(get(QTextBlock()))>;
    template <typename F> void changeBlocks(F change);
    void setLeftAndFirst(std::optional<int> indent, std::optional<int> hanging);
    void syncLinesThrough(const QTextBlock &target) const;

    QTextDocument *m_document;
    // Each file the document read or wrote (by absolute path), as it was then.
    struct FileMet
    {
        platform::FileVersion version;
        bool cutOff = false;
    };
    QHash<QString, FileMet> m_filesMet;
    QTextCursor m_cursor; // the selection while no view shows the model
    ModelView *m_view = nullptr;
    int m_depth = 0;
    bool m_pendingChange = false;
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
    int m_rightMargin = 0;
    int m_backColor = 0xFFFFFF;
    bool m_lastWasUndo = false;
    bool m_undoing = false;
    // The open undo step: an edit block of the document, opened by the scope at m_stepDepth.
    QTextCursor m_step;
    int m_stepDepth = 0;
    bool m_stepIsTyping = false;
    bool m_stepJoined = false;
    int m_stepCharacters = 0;
    int m_stepPosition = 0;
    bool m_closingStep = false;
    bool m_stepAddedUndo = false;
    bool m_stepSawContents = false;
    // The last step was typing, and the document and caret are as it left them.
    bool m_typingOpen = false;
    quint64 m_typingRevision = 0;
    int m_typingEnd = 0;
    quint64 m_revision = 0;
    mutable int m_linesValidTo = 0;
    mutable QByteArray m_rtf; // textRTF() of revision m_rtfRevision
    mutable quint64 m_rtfRevision = 0;
    mutable QFont m_rtfFont;
    mutable qreal m_linesWidth = -1;
    struct PageLayout;
    std::unique_ptr<PageLayout> m_pages;
    // Only a laid-out document says where it changed; without that each change is measured
    // again whole.
    std::unique_ptr<rtf::WrittenSize> m_written;
    bool m_hasLayout = false;
    bool m_changeSeen = false;
};

} // namespace pelapad::richtext
