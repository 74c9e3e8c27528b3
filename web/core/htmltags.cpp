#include "web/core/htmltags.h"

#include "web/core/htmltemplate.h"
#include "web/core/htmltext.h"

#include <array>
#include <utility>

namespace pelapad::web {

namespace {

using Tags = std::array<std::pair<std::u16string_view, std::u16string>, 8>;

// Each tag with its value, in the order they are replaced; length is that of the page's text.
Tags tagsFor(const TagValues &values, std::size_t length)
{
    return { {
        { u"<time>", values.time },
        { u"<date>", values.date },
        { u"<pdz>",
            u"Created Using <a href=" + values.homePageUrl
                + u">Pelapad</a> Word Processor And Publisher." },
        { u"<fonts>", u"<a href=" + values.homePageUrl + u"download.htm>Download Fonts</a>" },
        { u"<filelen>", decimal(static_cast<long long>(length)) + u" bytes." },
        { u"<path>", values.outputFolder },
        { u"<noimg>", u"<Images_OFF>" },
        { u"<nourl>", u"<URLs_OFF>" },
    } };
}

} // namespace

std::u16string &ReplaceTemplateTags(std::u16string &html, const TagValues &values)
{
    for (const auto &[tag, value] : tagsFor(values, html.size()))
        replaceAll(html, tag, value, Case::Any);
    return html;
}

std::string &ReplaceTemplateTags(std::string &html, const TagValues &values)
{
    for (const auto &[tag, value] : tagsFor(values, html.size()))
        replaceAll(html, pageBytes(tag), pageBytes(value), Case::Any);
    return html;
}

} // namespace pelapad::web
