#pragma once

// What Romakan writes besides RTF, byte for byte (Windows-1252, CR LF), and the command line
// that makes it a plug-in.

#include <string>
#include <string_view>

namespace romakan {

// The host starts a plug-in with this one argument; letter case does not matter.
inline constexpr std::string_view PluginToken = "Pelapad_1.0";
bool isPluginToken(std::string_view commandLine);

// Save as plain text: the romanised input and one line break.
std::string romanisedTextFile(std::string_view input);

// Export Sinhala as plain text.
std::string sinhalaTextFile(std::string_view output);

// Export to HTML: the converted text and the romanised input, both escaped for HTML.
std::string htmlPage(std::string_view output, std::string_view input);

// The example the user can load to see how the spelling works.
std::string_view exampleText();

} // namespace romakan
