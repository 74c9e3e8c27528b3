#include "web/core/htmllinks.h"

#include "web/core/htmltext.h"

#include <string_view>
#include <vector>

namespace pelapad::web {

namespace {

enum class Pass { Scheme, BlankWww, TagWww, MailTo, Url };

struct LinkPass
{
    std::u16string_view prefix;
    std::size_t longerThan;
    Pass kind;
};

constexpr LinkPass kPasses[] = {
    {u"http://", 7, Pass::Scheme}, {u"ftp://", 6, Pass::Scheme}, {u" www.", 5, Pass::BlankWww},
    {u">www.", 5, Pass::TagWww},   {u"mailto:", 7, Pass::MailTo}, {u"url:", 4, Pass::Url},
};

// An address ends before a blank, a tag, a non-breaking space, a tab or a line break; without
// any of them it runs to the end of the page.
std::size_t addressEnd(std::u16string_view html, std::size_t from)
{
    for (std::size_t i = from; i < html.size(); ++i) {
        switch (html[i]) {
        case u' ':
        case u'<':
        case u'\t':
        case u'\r':
        case u'\n':
        case u'\u00A0':
            return i;
        case u'&':
            if (html.substr(i, 6) == u"&nbsp;")
                return i;
            break;
        default:
            break;
        }
    }
    return html.size();
}

bool meetsCondition(const LinkPass &pass, std::u16string_view t)
{
    if (t.size() <= pass.longerThan)
        return false;
    return pass.kind != Pass::MailTo || t.find(u'@') != std::u16string_view::npos;
}

std::u16string markup(const LinkPass &pass, const std::u16string &t)
{
    auto link = [](std::u16string_view href, std::u16string_view text) {
        std::u16string out = u"<a href=";
        out.append(href).append(u">").append(text).append(u"</a>");
        return out;
    };
    switch (pass.kind) {
    case Pass::Scheme:
        return link(t, t);
    case Pass::BlankWww:
    case Pass::TagWww: {
        const std::u16string u = t.substr(1);
        return t.substr(0, 1) + link(u"http://" + u, u);
    }
    case Pass::MailTo:
        return link(t, std::u16string_view(t).substr(7));
    case Pass::Url: {
        const std::u16string r = t.substr(4);
        return r.find(u"://") != std::u16string::npos ? link(r, r) : link(u"http://" + r, r);
    }
    }
    return t;
}

// "url:" goes only where a link follows it directly; typed elsewhere it is the writer's text.
void removeUrlPrefixes(std::u16string &html)
{
    static constexpr std::u16string_view prefix = u"url:";
    static constexpr std::u16string_view link = u"<a href=";
    std::u16string out;
    std::size_t done = 0;
    std::size_t at = findText(html, prefix, 0, Case::Any);
    if (at == std::u16string::npos)
        return;
    out.reserve(html.size());
    while (at != std::u16string::npos) {
        const std::size_t after = at + prefix.size();
        if (findText(std::u16string_view(html).substr(after, link.size()), link, 0, Case::Any) == 0) {
            out.append(html, done, at - done);
            done = after;
        }
        at = findText(html, prefix, after, Case::Any);
    }
    out.append(html, done, std::u16string::npos);
    html.swap(out);
}

} // namespace

std::u16string &ConvertLinks(std::u16string &html, bool linksOn)
{
    if (!linksOn || containsText(html, u"<nourl>", Case::Any))
        return html;
    std::u16string found; // every text listed so far, each after a ","
    for (const LinkPass &pass : kPasses) {
        if (!containsText(html, pass.prefix, Case::Any))
            continue;
        std::vector<std::u16string> work;
        std::size_t p = 0;
        std::size_t s;
        while ((s = findText(html, pass.prefix, p, Case::Any)) != std::u16string::npos) {
            const std::size_t end = addressEnd(html, s + pass.prefix.size());
            std::u16string t = html.substr(s, end - s);
            p = s + t.size();
            if (!containsText(found, t, Case::Any)) {
                found.append(u",").append(t);
                work.push_back(std::move(t));
            }
        }
        for (const std::u16string &t : work) {
            if (meetsCondition(pass, t))
                replaceAll(html, t, markup(pass, t), Case::Any);
        }
    }
    removeUrlPrefixes(html);
    return html;
}

} // namespace pelapad::web
