#include "web/core/htmltags.h"

#include "web/core/htmltext.h"

#include <utility>

namespace pelapad::web {

std::u16string &ReplaceTemplateTags(std::u16string &html, const TagValues &values)
{
    const std::pair<std::u16string_view, std::u16string> tags[] = {
        {u"<time>", values.time},
        {u"<date>", values.date},
        {u"<pdz>", u"Created Using <a href=" + values.homePageUrl + u">Pelapad</a> Word Processor And Publisher."},
        {u"<fonts>", u"<a href=" + values.homePageUrl + u"download.htm>Download Fonts</a>"},
        {u"<filelen>", decimal(static_cast<long long>(html.size())) + u" bytes."},
        {u"<path>", values.outputFolder},
        {u"<noimg>", u"<Images_OFF>"},
        {u"<nourl>", u"<URLs_OFF>"},
    };
    for (const auto &[tag, value] : tags)
        replaceAll(html, tag, value, Case::Any);
    return html;
}

} // namespace pelapad::web
