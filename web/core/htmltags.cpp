#include "web/core/htmltags.h"

#include "web/core/htmltemplate.h"
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace pelapad::web {

namespace {

// Of each tag its name between "<" and ">", in the order they are replaced; "<keywords_on>" stays.
constexpr std::u16string_view kNames[] = { u"time", u"date", u"pdz", u"fonts", u"filelen", u"path",
    u"noimg", u"nourl", u"keywords_on" };

std::u16string tagOf(std::size_t k)
{
    return u'<' + std::u16string(kNames[k]) + u'>';
}

using Tags = std::array<std::pair<std::u16string, std::u16string>, 8>;

// Each tag with its value, in the order they are replaced; length is that of the page's text.
// Every value is escaped where it goes: as text, or as a quoted attribute's value. A home page on
// the author's own machine is named without a link: a page for readers links to none.
Tags tagsFor(const TagValues &values, std::size_t length)
{
    const bool local = isLocalAddress(values.homePageUrl);
    const std::u16string home = valueText(values.homePageUrl);
    return { {
        { tagOf(0), valueText(values.time) },
        { tagOf(1), valueText(values.date) },
        { tagOf(2),
            local ? u"Created Using Pelapad Word Processor And Publisher."
                  : u"Created Using <a href=\"" + home
                    + u"\">Pelapad</a> Word Processor And Publisher." },
        { tagOf(3),
            local ? u"Download Fonts"
                  : u"<a href=\"" + home + u"download.htm\">Download Fonts</a>" },
        { tagOf(4), decimal(static_cast<long long>(length)) + u" bytes." },
        { tagOf(5), valueText(values.outputFolder) },
        { tagOf(6), u"<Images_OFF>" },
        { tagOf(7), u"<URLs_OFF>" },
    } };
}

} // namespace

std::u16string &ReplaceTemplateTags(std::u16string &html, const TagValues &values)
{
    for (const auto &[tag, value] : tagsFor(values, html.size()))
        fillKeepingText(html, tag, value, Case::Any);
    return html;
}

std::string &ReplaceTemplateTags(std::string &html, const TagValues &values)
{
    for (const auto &[tag, value] : tagsFor(values, html.size()))
        fillKeepingText(html, pageBytes(tag), pageBytes(value), Case::Any);
    return html;
}

bool isDocumentTagName(std::u16string_view name)
{
    const std::u16string folded = foldCase(name);
    return std::find(std::begin(kNames), std::end(kNames), folded) != std::end(kNames);
}

} // namespace pelapad::web
