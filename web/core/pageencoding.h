#pragma once

// The encoding of a web page's bytes, found as a browser finds it before it reads the page: a
// byte order mark, else the first "<meta>" among the page's first bytes that names one (charset,
// or http-equiv Content-Type with its content), with comments and other elements' attributes
// skipped; the labels as the Encoding standard gives them. Standard library only.

#include <cstddef>
#include <optional>
#include <string_view>

namespace pelapad::web {

// The encodings the import reads; Other is one that browsers know and it does not.
enum class PageEncoding { Utf8, Utf16Le, Utf16Be, Windows1252, UserDefined, Other };

// The encoding a label names, blanks around it and letter case aside; nothing for a label of no
// encoding.
std::optional<PageEncoding> encodingOfLabel(std::string_view label);

// How many of a page's first bytes are looked through for a "<meta>". Browsers look at 1024 first,
// then still take one they meet further into the page's head; a long head of styles or scripts
// is common, and pages opened before kept their encoding from this far.
inline constexpr std::size_t kPrescanBytes = 4096;

struct SniffedEncoding
{
    std::optional<PageEncoding> encoding; // nothing when the page names none
    std::size_t bom = 0; // the length of its byte order mark
};

// A byte order mark, else the first "<meta>" that names an encoding. A "<meta>" that names
// UTF-16 stands on bytes that are not (it was read to be found), so it gives UTF-8.
SniffedEncoding sniffPageEncoding(std::string_view bytes);

} // namespace pelapad::web
