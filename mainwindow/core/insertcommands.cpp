/*
 * Implements the Insert menu. Static helpers build the date and time captions, the link prompt and
 * text, and insert them into a given RichTextModel. The instance methods take the active document
 * from the frame, ask the user through its presenter and call those helpers. A chosen file is read
 * into the private m_rtf1 model first, copied into the document's selection, then m_rtf1 is
 * emptied.
 */
#include "mainwindow/core/insertcommands.h"

#include "platform/richtext/richtextmodel.h"

namespace pelapad::mainwindow {

using richtext::RichTextModel;

namespace {

const QString &tahoma()
{
    // Built once on first call and returned by reference, so every caller shares the same string.
    static const QString face = QStringLiteral("Tahoma");
    return face;
}

constexpr int kLinkBlue = 0xFF0000; // RGB 0, 0, 255 as 0x00BBGGRR

} // namespace

QChar InsertCommands::dateSeparator(const QLocale &locale)
{
    // The separator is the first character of the short date format that is neither a letter nor a
    // quote: "dd.MM.yyyy" gives '.'. A format made only of letters and quotes falls back to '/'.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'')
            return c;
    }
    return u'/';
}

InsertCommands::DateTimeCaptions InsertCommands::dateTimeCaptions(
    const QDateTime &now, const QLocale &locale)
{
    const QDate date = now.date();
    const QTime time = now.time();
    const QChar separator = dateSeparator(locale);
    DateTimeCaptions captions;
    auto padded = [](int value, int width) {
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    };
    // dates[0] is always day, month, year, whatever order the locale uses; day and month are
    // padded to two digits, the year to four.
    captions.dates[0] = padded(date.day(), 2) + separator + padded(date.month(), 2) + separator
        + padded(date.year(), 4);
    captions.dates[1] = locale.toString(date, QLocale::ShortFormat);
    captions.dates[2] = locale.toString(date, QLocale::LongFormat);
    captions.times[0] = locale.toString(now, locale.timeFormat(QLocale::ShortFormat));
    captions.times[1] = locale.toString(now, locale.timeFormat(QLocale::LongFormat));
    // Only the minutes are unpadded: a time of 09:05:07 gives "09:5:07".
    captions.times[2] = padded(time.hour(), 2) + u':' + QString::number(time.minute()) + u':'
        + padded(time.second(), 2);
    return captions;
}

void InsertCommands::insertInTahoma(RichTextModel &box, const QString &text)
{
    // The face is read before switching to Tahoma so that it can be given back to the trailing
    // space.
    const QString face = box.selFontName().value_or(QString());
    box.setSelFontName(tahoma());
    box.setSelText(text);
    // A selection of several faces leaves the space in "Tahoma" too.
    box.setSelFontName(face);
    // Typed after the face is restored, so the space carries that face rather than Tahoma.
    box.setSelText(QStringLiteral(" "));
}

platform::InputRequest InsertCommands::linkRequest(Link link)
{
    if (link == Link::Email)
        return { QStringLiteral("Please Enter The Email Address Below :"),
            QStringLiteral("Insert Email Address"), QStringLiteral("someone@example.com") };
    return { QStringLiteral("Please Enter The URL Below :"), QStringLiteral("Insert Web URL"),
        QStringLiteral("http://") };
}

bool InsertCommands::linkAccepted(Link link, const QString &answer)
{
    if (link == Link::Email)
        return answer.size() >= 6;
    return !answer.isEmpty() && answer != u"http://";
}

QString InsertCommands::linkText(Link link, const QString &answer)
{
    return (link == Link::Email ? QStringLiteral("MailTo:") : QStringLiteral("URL:")) + answer
        + u' ';
}

void InsertCommands::insertLink(
    RichTextModel &box, Link link, const QString &answer, const std::function<void(bool)> &suppress)
{
    const QString text = linkText(link, answer);
    suppress(true);
    const int start = box.selStart();
    box.setSelText(text);
    // The selected length is the distance the caret moved over the inserted text, less one for the
    // trailing space: for "URL:x " (6 characters) the selection covers the 5 of "URL:x".
    box.select(start, box.selStart() - start - 1);
    box.setSelFontName(tahoma());
    box.setSelColor(kLinkBlue);
    suppress(false);
    box.setSelUnderline(true);
}

// --- on the active document --------------------------------------------------------------------

void InsertCommands::insertText(const QString &text)
{
    if (const DocumentRef doc = m_frame.activeDocument())
        insertInTahoma(doc->text(), text);
}

void InsertCommands::insertLink(Link link)
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    // A cancelled prompt gives an empty answer, which linkAccepted refuses for both kinds.
    const QString answer = m_frame.presenter().inputBox(linkRequest(link)).value_or(QString());
    // The document is checked again after the modal prompt, since it can be closed while the
    // prompt is open.
    if (!linkAccepted(link, answer) || !doc->alive())
        return;
    // hold stays alive until the function returns, so painting is held over both the insert and
    // the format changes.
    const auto hold = doc->holdPainting();
    DocumentHandle &into = *doc;
    insertLink(into.text(), link, answer, [&into](bool on) { into.setSuppressFlag(on); });
    into.arm(DocumentHandle::Step::RefreshFormat);
}

void InsertCommands::insertFile(bool rtf)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = rtf ? QStringLiteral("RTF Files (*.rtf)|*.rtf")
                         : QStringLiteral("Text Files (*.txt)|*.txt");
    // Only the RTF filter is left on the shared dialog; the text filter serves this request alone.
    if (rtf)
        m_frame.setCommonDialogFilter(request.filter);
    const auto answer = m_frame.presenter().showOpen(request);
    // A cancelled dialog, an empty file name or a failed read returns before the document is
    // touched.
    if (!answer || answer->fileName.isEmpty() || !m_rtf1.loadFile(answer->fileName).ok)
        return;
    if (const DocumentRef doc = m_frame.activeDocument()) {
        // Plain text takes the format at the caret.
        if (rtf)
            doc->text().setSelRTF(m_rtf1.textRTF());
        else
            doc->text().setSelText(m_rtf1.text());
    }
    // After a read, m_rtf1 is emptied, so the file's text is not kept between inserts.
    m_rtf1.setText(QString());
}

} // namespace pelapad::mainwindow
