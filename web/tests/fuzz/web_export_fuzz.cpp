// Hostile templates and documents into the web-page export: the first bytes choose the
// options, the rest is split into a template and an RTF document. No crash, no hang.

#include "platform/rtf/rtf.h"
#include "web/core/htmllinks.h"
#include "web/core/htmltags.h"
#include "web/core/htmltemplate.h"
#include "web/core/webpageexport.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
// Created once in LLVMFuzzerInitialize and kept for the life of the process, so every input writes
// its output files into this one temporary folder.
QTemporaryDir *folder;
}

// Runs once before any input. The offscreen platform lets QGuiApplication start without a display,
// and the application must exist before any QTextDocument or font code runs.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace pelapad::web;
    // An empty input has no flags byte, so there is nothing to run.
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    // Bytes before the first zero form the template and bytes after it the RTF. With no zero byte,
    // the whole rest is template and the RTF is empty. For example, flags, 'a', 'b', 0, 'c', 'd'
    // gives template "ab" and RTF "cd".
    const std::size_t split = rest.find('\0');
    const std::string_view templateBytes = rest.substr(0, split);
    const std::string_view rtf
        = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

    // Bits 0 to 2 of the flags byte set these assembly options, and bits 3 to 5 set the conversion
    // options below.
    AssemblyOptions assembly;
    assembly.charsetBlock = flags & 1;
    assembly.embedFonts = flags & 2;
    assembly.directScript = flags & 4;
    std::u16string page = templateFromFile(templateBytes);
    // Link marking and tag replacement also see the hostile template, but they work on this copy,
    // so page still goes to buildWebPage as read.
    std::u16string body = page;
    ConvertLinks(body, true);
    ReplaceTemplateTags(body, TagValues { u"t", u"d", u"h/", u"p/" });

    QTextDocument doc;
    pelapad::rtf::readDocument(QByteArrayView(rtf.data(), static_cast<qsizetype>(rtf.size())), doc);
    HtmlConversionOptions options;
    options.imagesOn = flags & 8;
    options.linksOn = flags & 16;
    options.keywordsOn = flags & 32;
    options.outputFolder = folder->path() + QStringLiteral("/");
    options.pageName = QStringLiteral("page");
    // Any face name starting with 'd' counts as Sinhala, so an input reaches that branch simply by
    // naming fonts that way.
    options.isSinhalaFace = [](const QString &face) { return face.startsWith(u'd'); };
    HtmlExportProgress progress;
    const WebPage result = buildWebPage(doc, page, assembly, options, progress);
    // The property checked is that the page has at least two characters and ends with CR LF. Any
    // other result aborts, which the fuzzer reports as a failure.
    if (result.page.size() < 2 || result.page.compare(result.page.size() - 2, 2, "\r\n") != 0)
        std::abort();
    return 0;
}
