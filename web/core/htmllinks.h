#pragma once

// Link mark-up of an exported page: web, ftp and mail addresses typed as plain text become
// links. The writer's prefixes, in any letter case: "http://", "https://", "ftp://", "www." at
// the start of a word or right after a tag, "mailto:" and "url:". An address runs up to a blank,
// a tab, a line break or a tag, less the sentence's punctuation after it, and is linked where it
// stands, each occurrence once; nothing inside a tag is touched. "<nourl>" anywhere switches it
// off.

#include <optional>
#include <string>
#include <string_view>

namespace pelapad::web {

// Changes html in place and returns it, in one pass. linksOn false leaves it unchanged. On UTF-16
// text or on a page's bytes.
std::u16string &ConvertLinks(std::u16string &html, bool linksOn);
std::string &ConvertLinks(std::string &html, bool linksOn);

// What a page may link to, typed addresses and the document's own links alike: the address with
// each character as the one of the byte the page holds for it (U+F03A is ":"), its control
// characters and the blanks at either end taken off, when it is a web, ftp or mail
// address, a place on the page ("#top") or an address relative to the page ("//host/x" is on
// the web). Nothing for any other scheme ("javascript:", "data:", "file:") and for a path on the
// author's machine ("/home/...", "C:\...", "\\server\...").
std::optional<std::u16string> publishedAddress(std::u16string_view address);

} // namespace pelapad::web
