#pragma once

// Document tags: tags the writer types into the document that the exported page shows as
// values ("<time>", "<date>", "<pdz>", "<fonts>", "<filelen>", "<path>") or that switch parts
// of the export off ("<noimg>", "<nourl>"; "<keywords_on>" switches this pass on and stays).

#include <string>
#include <string_view>

namespace pelapad::web {

struct TagValues
{
    std::u16string time; // the current time, the system's short format
    std::u16string date; // the current date, the system's short format
    std::u16string homePageUrl; // ends in "/"
    std::u16string outputFolder; // the page's folder, ending in a separator
};

// Replaces the tags in place (any letter case) and returns html. "<filelen>" counts html as it
// comes in. A value never makes a "<" or "&" of the text before it mark-up. On UTF-16 text or on
// a page's bytes.
std::u16string &ReplaceTemplateTags(std::u16string &html, const TagValues &values);
std::string &ReplaceTemplateTags(std::string &html, const TagValues &values);

// Whether "<" name ">" is a document tag (any letter case): "path", "PDZ", "keywords_on".
bool isDocumentTagName(std::u16string_view name);

} // namespace pelapad::web
