#pragma once

// A page that another program (LibreOffice) turned into rich text keeps its text text, as the
// built-in import keeps it: the web export takes the text of a Latin face as mark-up, so there a
// "<" or "&" that what the document holds after it would make a tag or a character reference
// becomes "&lt;" or "&amp;", and the published page shows what the page showed. A Sinhala face's
// text is published as it is.

#include <QByteArray>

namespace pelapad::web {

// The rich text with the page's text kept text; RTF that needs nothing, or that cannot be read,
// comes back as it is.
QByteArray pageTextKeptText(const QByteArray &rtf);

} // namespace pelapad::web
