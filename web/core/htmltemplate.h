#pragma once

// The web template engine: the built-in template, the blocks the export adds to a page, and the
// steps that pour a template into a page before the document's body goes in. Placeholders
// stand between double colons: "::Text::" (the body, exact case), "::fontface::" and
// "::fontsize::" (any case), "::font_download::" and "::home::" (exact case).
// UTF-16 text, standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace pelapad::web {

// The style sheet through which a page fetches the fonts it embeds.
inline constexpr std::u16string_view kWeftStyleSheetUrl
    = u"http://www.pelapad.org/weft/pelapad.css";

// The addresses that pages link to: the maker's home and font download pages, as the settings
// give them.
struct WebAddresses
{
    std::u16string homePage; // ends in "/"
    std::u16string fontDownload;
    std::u16string weftStyleSheet = std::u16string(kWeftStyleSheetUrl);
};

// An address on the author's own machine: a file: address, a drive or a network path. A page
// for readers links to none: the shipped addresses are the program's own pages.
bool isLocalAddress(std::u16string_view address);

// The filled template's bytes without the local ones of these addresses: a link to one keeps
// only its text, and the address itself (in a comment, in the text) is left out. Never run over
// a page's body, whose text is final once the export's walk has written it.
std::string withoutLocalAddresses(std::string page, const WebAddresses &addresses);

// Lines are joined with CR LF.
std::u16string BuiltInTemplate();
std::u16string CharsetBlock();
std::u16string DownloadFontsLink();
std::u16string WeftAskScript(std::u16string_view styleSheetUrl);
std::u16string WeftDirectScript(std::u16string_view styleSheetUrl);
std::u16string WeftLinkBlock();

inline constexpr std::u16string_view kTemplateName = u"Default";
inline constexpr std::u16string_view kWeftMarker = u"!-- /* $WEFT -- ";

inline constexpr std::u16string_view kMsgTemplateVariables
    = u"There seem to be a problem with the varibales used in the template. The variables ::Text:: "
      u"or ::fontface:: is missing !";
inline constexpr std::u16string_view kMsgTemplateMissing
    = u"Could not find Web Template to publish .... Setting To Default !";
inline constexpr std::u16string_view kMsgNoHead
    = u"Unable add WEFT 3.2 tags bacuse document has no <HEAD></HEAD> tags !";
inline constexpr std::u16string_view kMsgNoBody
    = u"Unable add WEFT 3.2 tags bacuse document has no <BODY></BODY> tags !";

// The question whether a page links its Kandy fonts to the server (Yes/No).
std::u16string WeftQuestion();

// A template file's text: CR LF before every line (CR LF, CR or LF end a line), none after the
// last; bytes through the Windows-1252 codec.
std::u16string templateFromFile(std::string_view bytes);

// A named template must carry "::Text::" and "::fontface::" (any case).
bool templateLacksPlaceholders(std::u16string_view text);

// The faces whose fonts a page can fetch from the server: dUderuVud, MenduvakWeb, Dadode.
bool isEmbeddableFace(std::u16string_view face);

struct AssemblyOptions
{
    bool charsetBlock = false; // the save adds the character set when the template lacks it
    bool embedFonts = false; // the WEFT font-embedding mark-up
    bool directScript = false; // the page loads the style sheet without asking its reader
    WebAddresses addresses;
};

struct AssemblyResult
{
    std::u16string page;
    std::vector<std::u16string> messages; // to show, OK button only, in order
};

// Fills the placeholders and adds the blocks, everything but the body.
AssemblyResult assembleTemplate(std::u16string templateText, const AssemblyOptions &options);

// Text as the bytes of a page: Windows-1252, a character the code page lacks as a numeric
// character reference.
std::string pageBytes(std::u16string_view text);

// The bytes of the page's file: the filled template (its text, or its bytes) with the body's
// bytes in place of every "::Text::" (exact case), and a CR LF after it.
std::string pageWithBody(std::u16string_view page, std::string body);
std::string pageWithBody(std::string_view page, std::string body);

} // namespace pelapad::web
