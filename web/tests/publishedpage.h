#pragma once

// Pages as a browser reads them, for the tests of what a published page holds: a tokenizer by
// the states of the HTML standard, and pages whose text is hostile mark-up that must stay text.

#include "web/core/htmlentities.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace pelapad::web::testing {

// A page as a browser's tokenizer reads it, by the states of the HTML standard: its start tags
// with their attributes, its comments, and the text it shows.
struct PageTokens
{
    struct Tag
    {
        QString name;
        QList<std::pair<QString, QString>> attributes;
    };
    QList<Tag> tags;
    QStringList endTags;
    int comments = 0;
    QString text;
};

inline PageTokens pageTokens(const QString &page)
{
    enum State {
        Data,
        TagOpen,
        EndTagOpen,
        TagName,
        BeforeName,
        Name,
        AfterName,
        BeforeValue,
        Quoted,
        Unquoted,
        AfterQuoted,
        SelfClosing,
        Bogus
    };
    PageTokens out;
    PageTokens::Tag tag;
    bool endTag = false;
    QChar quote;
    State state = Data;
    const auto space
        = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; };
    const auto letter = [](QChar c) { return c.unicode() < 128 && c.isLetter(); };
    const auto reference = [&page](qsizetype &i, QString &into, Context context) {
        const std::u16string_view rest(
            reinterpret_cast<const char16_t *>(page.utf16()) + i, std::size_t(page.size() - i));
        const CharacterReference ref = characterReference(rest, context);
        if (ref.length == 0) {
            into += u'&';
            return;
        }
        into += QString::fromUcs4(&ref.character, 1);
        if (ref.second != 0)
            into += QString::fromUcs4(&ref.second, 1);
        i += qsizetype(ref.length) - 1;
    };
    const auto newAttribute = [&tag] { tag.attributes.append(std::pair<QString, QString>()); };
    qsizetype i = 0;
    const auto emit = [&] {
        state = Data;
        if (endTag) {
            out.endTags.append(tag.name);
            return;
        }
        out.tags.append(tag);
        // Elements whose content is no mark-up: up to their end tag.
        static const QStringList raw { u"script"_qs, u"style"_qs, u"title"_qs, u"textarea"_qs,
            u"xmp"_qs, u"iframe"_qs, u"noembed"_qs, u"noframes"_qs, u"noscript"_qs };
        if (raw.contains(tag.name)) {
            const qsizetype end = page.indexOf(u"</"_qs + tag.name, i + 1, Qt::CaseInsensitive);
            i = end < 0 ? page.size() : end - 1;
        } else if (tag.name == u"plaintext") {
            i = page.size();
        }
    };
    for (; i < page.size(); ++i) {
        const QChar c = page[i];
        switch (state) {
        case Data:
            if (c == u'&')
                reference(i, out.text, Context::Text);
            else if (c == u'<')
                state = TagOpen;
            else
                out.text += c;
            break;
        case TagOpen:
            if (c == u'!') {
                if (page.mid(i, 3) == u"!--") {
                    ++out.comments;
                    if (page.mid(i + 3, 1) == u">") {
                        i += 3; // "<!-->"
                    } else if (page.mid(i + 3, 2) == u"->") {
                        i += 4; // "<!--->"
                    } else {
                        qsizetype close = page.indexOf(u"-->"_qs, i + 3);
                        const qsizetype bang = page.indexOf(u"--!>"_qs, i + 3);
                        if (bang >= 0 && (close < 0 || bang < close))
                            close = bang + 1;
                        i = close < 0 ? page.size() : close + 2;
                    }
                    state = Data;
                } else {
                    state = Bogus;
                }
            } else if (c == u'/') {
                state = EndTagOpen;
            } else if (letter(c)) {
                tag = {};
                endTag = false;
                state = TagName;
                --i;
            } else if (c == u'?') {
                state = Bogus;
            } else {
                out.text += u'<';
                state = Data;
                --i;
            }
            break;
        case EndTagOpen:
            if (letter(c)) {
                tag = {};
                endTag = true;
                state = TagName;
                --i;
            } else {
                state = c == u'>' ? Data : Bogus;
            }
            break;
        case TagName:
            if (space(c))
                state = BeforeName;
            else if (c == u'/')
                state = SelfClosing;
            else if (c == u'>')
                emit();
            else
                tag.name += c.toLower();
            break;
        case BeforeName:
            if (space(c))
                break;
            if (c == u'/' || c == u'>') {
                state = AfterName;
                --i;
            } else {
                newAttribute();
                state = Name;
                if (c == u'=')
                    tag.attributes.last().first += c;
                else
                    --i;
            }
            break;
        case Name:
            if (space(c) || c == u'/' || c == u'>') {
                state = AfterName;
                --i;
            } else if (c == u'=') {
                state = BeforeValue;
            } else {
                tag.attributes.last().first += c.toLower();
            }
            break;
        case AfterName:
            if (space(c))
                break;
            if (c == u'/') {
                state = SelfClosing;
            } else if (c == u'=') {
                state = BeforeValue;
            } else if (c == u'>') {
                emit();
            } else {
                newAttribute();
                state = Name;
                --i;
            }
            break;
        case BeforeValue:
            if (space(c))
                break;
            if (c == u'"' || c == u'\'') {
                quote = c;
                state = Quoted;
            } else if (c == u'>') {
                emit();
            } else {
                state = Unquoted;
                --i;
            }
            break;
        case Quoted:
            if (c == quote)
                state = AfterQuoted;
            else if (c == u'&')
                reference(i, tag.attributes.last().second, Context::Attribute);
            else
                tag.attributes.last().second += c;
            break;
        case Unquoted:
            if (space(c))
                state = BeforeName;
            else if (c == u'&')
                reference(i, tag.attributes.last().second, Context::Attribute);
            else if (c == u'>')
                emit();
            else
                tag.attributes.last().second += c;
            break;
        case AfterQuoted:
            if (space(c)) {
                state = BeforeName;
            } else if (c == u'/') {
                state = SelfClosing;
            } else if (c == u'>') {
                emit();
            } else {
                state = BeforeName;
                --i;
            }
            break;
        case SelfClosing:
            if (c == u'>') {
                emit();
            } else {
                state = BeforeName;
                --i;
            }
            break;
        case Bogus:
            if (c == u'>')
                state = Data;
            break;
        }
    }
    out.text.replace(QChar(0xA0), u' ');
    return out;
}

// Pages whose text shows mark-up beside the body's placeholders, a local address and link
// addresses that a filled placeholder completes: each case's source, and a piece of the text
// the published page must show (as text) for it. home is a local home page address, as the
// shipped settings give it.
struct HostileCase
{
    const char *name;
    QString html;
    QString shown;
};

inline QList<HostileCase> placeholderCases(const QString &home)
{
    QString local = home;
    local.replace(u'&', u"&amp;"_qs).replace(u'"', u"&quot;"_qs).replace(u'<', u"&lt;"_qs);
    return {
        { "home before a tag", u"<::home::img src=x onerror=alert(1)>"_qs,
            u"img src=x onerror=alert(1)>"_qs },
        { "home in brackets before a tag", u"< (::home::)img src=x onerror=alert(1)>"_qs,
            u"img src=x onerror=alert(1)>"_qs },
        { "font page before a tag", u"<::font_download::img src=x onerror=alert(2)>"_qs,
            u"img src=x onerror=alert(2)>"_qs },
        { "font page in brackets before a tag",
            u"< (::font_download::)img src=x onerror=alert(2)>"_qs,
            u"img src=x onerror=alert(2)>"_qs },
        { "local address in brackets before a tag",
            u"< ("_qs + local + u")img src=x onerror=alert(3)>"_qs,
            u"img src=x onerror=alert(3)>"_qs },
        { "home before a comment", u"before < (::home::)!-- a <::home::!-- b -->after"_qs,
            u"after"_qs },
        { "home before end tags", u"<::home::/head><::home::/body>x"_qs, u"/body>x"_qs },
        { "home before a handler", u"<::home::x onmouseover=alert(5) y>"_qs,
            u"x onmouseover=alert(5) y>"_qs },
        { "home after a reference", u"&lt;::home::img src=x onerror=alert(6)&gt;"_qs,
            u"img src=x onerror=alert(6)>"_qs },
        { "reference made by home", u"&amp;am::home::p;lt;b>"_qs, u"p;lt;b>"_qs },
        { "link to home's script",
            u"<a href=\"::home::script\">;alert(3)//</a><a href=\"::home::/script\">x</a>"_qs,
            u";alert(3)//"_qs },
        { "link to the font page's script",
            u"<a href=\"::font_download::script\">;alert(4)//</a>"
            u"<a href=\"::font_download::/script\">x</a>"_qs,
            u";alert(4)//"_qs },
        { "link to the local address's script",
            u"<a href=\""_qs + local + u"script\">;alert(7)//</a><a href=\""_qs + local
                + u"/script\">x</a>"_qs,
            u";alert(7)//"_qs },
        { "link to a handler after home",
            u"<a href=\"::home::onmouseover=alert(5)\">t5</a>"
            u"<a href=\"x/::home::onclick=alert(8)\">u8</a>"_qs,
            u"u8"_qs },
    };
}

// Pages whose text shows what a browser would read as a character reference, an address in
// angle brackets as mail writes it (a placeholder's too), and links whose addresses a tag would
// take attributes from: each case's source.
struct ShownCase
{
    const char *name;
    QString html;
};

inline QList<ShownCase> shownTextCases()
{
    return {
        { "names of the standard",
            u"&amp;colon; &amp;NewLine; &amp;rightleftharpoons; "
            u"&amp;CounterClockwiseContourIntegral; &amp;NotEqualTilde; END1"_qs },
        { "names without their semicolon",
            u"&amp;LTb&amp;GT &amp;LT &amp;GT &amp;amp &amp;AMP x&amp;notit; &amp;copy2 END2"_qs },
        { "numbers", u"&amp;#58; &amp;#x3A; &amp;#X3c &amp;#0000060 END3"_qs },
        { "names a placeholder completes",
            u"&amp;colo::home::n; &amp;Counter::font_download::ClockwiseContourIntegral; "
            u"&amp;L::home::Tb END4"_qs },
        { "an address in angle brackets", u"&lt;http://x.example/&gt; z END5"_qs },
        { "placeholders in angle brackets",
            u"&lt;::home::&gt; y &lt;::font_download::&gt; w END6"_qs },
        { "quotes in an address",
            u"http://x.example/&quot;onmouseover=alert(1)&quot;'a' www.x.example/`b` END7"_qs },
        { "link addresses with attributes",
            u"<a href=\"x/hidden\">t1</a> <a href=\"y/contenteditable\">t2</a> "
            u"<a href=\"x::home::\">t3</a> <a href=\"q::home::autofocus\">t4</a> "
            u"<a href=\"z/::font_download::\">t5</a> END8"_qs },
    };
}

// The maker's pages a page is published under: the shipped ones (empty: those of the program
// folder), a web site whose addresses a tag would take attributes from, and plain paths.
struct AddressSetting
{
    const char *name;
    QString home;
    QString fonts;
};

inline QList<AddressSetting> shownTextSettings()
{
    return {
        { "shipped", QString(), QString() },
        { "http home", u"http://example.org/x/onmouseover=alert(1)//"_qs,
            u"http://example.org/f/ autofocus onfocus=alert(2)//fonts.htm"_qs },
        { "plain path", u"/home/writer/site/"_qs, u"/home/writer/site/fonts.htm"_qs },
    };
}

// The text of a page of the cases as a browser shows it, white space simplified, with the
// placeholders as the published page fills them: an address of the author's machine as nothing.
inline QString shownTextFilled(const QString &html, QString home, QString fonts)
{
    const auto local = [](const QString &address) {
        return address.startsWith(u"file:"_qs, Qt::CaseInsensitive);
    };
    if (local(home))
        home.clear();
    if (local(fonts))
        fonts.clear();
    return pageTokens(html)
        .text.replace(u"::font_download::"_qs, fonts)
        .replace(u"::home::"_qs, home)
        .simplified();
}

// Pages whose text shows mark-up in a face whose name only Unicode's case folding makes a Sinhala
// face's (a KELVIN SIGN for "k", a long s for "s"), in a face named with a ";", and in a Sinhala
// face named in capitals.
inline QList<HostileCase> faceNameCases()
{
    return {
        { "KELVIN SIGN",
            u"<font face=\"Menduva\u212AWeb\">&lt;script&gt;alert(1)&lt;/script&gt;</font>"_qs,
            u"<script>alert(1)</script>"_qs },
        { "long s",
            u"<font face=\"LK\u017Finhala_NM\">&lt;img src=x onerror=alert(2)&gt;</font>"_qs,
            u"<img src=x onerror=alert(2)>"_qs },
        { "semicolon", u"<font face=\"dUderuVud;\">&lt;u&gt;x&lt;/u&gt;</font>"_qs,
            u"<u>x</u>"_qs },
        { "Sinhala in capitals", u"<font face=\"MENDUVAKWEB\">&lt;b&gt;y&lt;/b&gt;</font>"_qs,
            u"<b>y</b>"_qs },
    };
}

// A page of the cases, each a paragraph, its text in a Latin face.
inline QString hostilePage(const QStringList &html)
{
    return u"<html><head><title>t</title></head><body><p><font face=\"Arial\">"_qs
        + html.join(u"</font></p>\n<p><font face=\"Arial\">"_qs) + u"</font></p></body></html>"_qs;
}

// The page of the cases in UTF-8, as it declares: a face's name holds any character.
inline QByteArray utf8Page(const QStringList &html)
{
    return hostilePage(html).replace(u"<head>"_qs, u"<head><meta charset=\"utf-8\">"_qs).toUtf8();
}

// The start tags of a page beyond those of the same template around a plain document (frame):
// those that the document's text brought.
inline QList<PageTokens::Tag> broughtTags(const PageTokens &page, const PageTokens &frame)
{
    QList<PageTokens::Tag> brought = page.tags;
    for (const PageTokens::Tag &own : frame.tags) {
        const auto at = std::find_if(brought.begin(), brought.end(),
            [&own](const PageTokens::Tag &t) { return t.name == own.name; });
        if (at != brought.end())
            brought.erase(at);
    }
    return brought;
}

// What of a published page was text of the opened page and became mark-up: the elements,
// attributes, comments and links it holds beyond those of the same template around a plain
// document (frame). Empty when there are none.
inline QString textThatBecameMarkup(const PageTokens &page, const PageTokens &frame)
{
    if (page.comments != frame.comments)
        return u"comments: %1 against %2"_qs.arg(page.comments).arg(frame.comments);
    const QList<PageTokens::Tag> brought = broughtTags(page, frame);
    QStringList ends = page.endTags;
    for (const QString &own : frame.endTags)
        ends.removeOne(own);
    for (const QString &name : ends) {
        static const QStringList written { u"p"_qs, u"font"_qs, u"a"_qs, u"b"_qs, u"u"_qs, u"i"_qs,
            u"s"_qs };
        if (!written.contains(name))
            return u"end tag "_qs + name;
    }
    static const QRegularExpression eventName(QStringLiteral("^on[a-z]+$"));
    for (const PageTokens::Tag &t : page.tags) {
        for (const auto &[name, value] : t.attributes) {
            if (eventName.match(name).hasMatch())
                return t.name + u' ' + name;
        }
    }
    static const QStringList written { u"p"_qs, u"font"_qs, u"br"_qs, u"u"_qs };
    for (const PageTokens::Tag &t : brought) {
        if (written.contains(t.name))
            continue;
        if (t.name == u"a") {
            // A link the export made of an address in the text, or a link of the page: to the
            // web, or on the page's own site.
            for (const auto &[name, value] : t.attributes) {
                const QString scheme = QUrl(value).scheme();
                if (name != u"href"
                    || !(scheme == u"http" || scheme == u"https" || scheme.isEmpty()))
                    return u"a "_qs + name + u'=' + value;
            }
            continue;
        }
        // An address shown as "<address>" is a tag of its own that no browser knows, and
        // nothing in it is an attribute.
        static const QStringList live { u"script"_qs, u"img"_qs, u"image"_qs, u"svg"_qs,
            u"style"_qs, u"iframe"_qs, u"plaintext"_qs, u"head"_qs, u"body"_qs, u"title"_qs,
            u"object"_qs, u"embed"_qs, u"meta"_qs, u"link"_qs, u"base"_qs, u"html"_qs, u"b"_qs,
            u"i"_qs };
        if (live.contains(t.name))
            return u"element "_qs + t.name;
        if (!t.attributes.isEmpty())
            return t.name + u' ' + t.attributes.first().first + u'=' + t.attributes.first().second;
    }
    return {};
}

} // namespace pelapad::web::testing
