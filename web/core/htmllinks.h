#pragma once

// Link mark-up of an exported page: web, ftp, file and mail addresses typed as plain text become
// links. The writer's prefixes, in any letter case: "http://", "https://", "ftp://", "file://",
// "www." at the start of a word or right after a tag, "mailto:" and "url:". An address runs up to
// a blank, a tab, a line break or a tag, and is linked where it stands, each occurrence once.
// "<nourl>" anywhere switches it off.

#include <string>

namespace pelapad::web {

// Changes html in place and returns it, in one pass. linksOn false leaves it unchanged. On UTF-16
// text or on a page's bytes.
std::u16string &ConvertLinks(std::u16string &html, bool linksOn);
std::string &ConvertLinks(std::string &html, bool linksOn);

} // namespace pelapad::web
