#pragma once

// Link mark-up of an exported page: web, ftp and mail addresses typed as plain text become
// links. The writer's prefixes, in any letter case: "http://", "ftp://", "www." after a blank
// or right after a tag, "mailto:" and "url:". "<nourl>" anywhere switches it off.

#include <string>

namespace pelapad::web {

// Changes html in place and returns it. linksOn false leaves it unchanged.
std::u16string &ConvertLinks(std::u16string &html, bool linksOn);

} // namespace pelapad::web
