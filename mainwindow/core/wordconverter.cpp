/*
 * Converts between Word files and RTF by running LibreOffice headless on files in a user-only Temp
 * folder. Each conversion finds the soffice program and makes the Temp folder. It then writes a
 * fresh profile whose settings block linked content and keep only local content providers, and
 * copies the data into a temporary work folder under a fixed name. Finally it calls convert, which
 * builds the command line, runs it and locates the produced file. Incoming RTF first goes through
 * withoutIncludeFields, which tokenizes it and cuts the instruction text of fields that include a
 * file or an address.
 */
#include "mainwindow/core/wordconverter.h"

#include "platform/process/process.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/rtf/tokenizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <string>
#include <string_view>

namespace pelapad::mainwindow {

WordConverter::~WordConverter() = default;

QString wordErrorMessage()
{
    return QStringLiteral("Error converting Word Document");
}

namespace {

// A user-only folder under the data folder's Temp.
bool makeTemp(QString *temp)
{
    *temp = platform::dataFile(u"Temp");
    // mkpath also succeeds when the folder already exists, so every conversion shares this one
    // Temp folder; its permissions are reset to owner-only on each call.
    if (!QDir().mkpath(*temp))
        return false;
    QFile::setPermissions(
        *temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unopenable file reads as an empty array; each caller then fails on its own check, either
    // the RTF header check or the empty-bytes check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure, the same as a failed open.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// LibreOffice's settings in the profile we give it: a document is converted from what it holds
// alone. What it only links to (pictures, sections) is not loaded, as no folder is trusted; and of
// the places LibreOffice reads from, only those that reach no network are left, so that no
// address a document names is fetched, whatever kind of reference names it.
QByteArray profileSettings()
{
    // One provider entry: the registry node name, plus the values written into that node's
    // ServiceName and URLTemplate properties.
    struct Provider
    {
        const char *name;
        const char *service;
        const char *scheme;
    };
    // Each entry becomes one replacing node under ProviderData; the last entry's empty service is
    // written as an empty ServiceName value.
    static constexpr Provider kLocalProviders[] = {
        { "Provider1", "com.sun.star.ucb.HierarchyContentProvider", "vnd.sun.star.hier" },
        { "Provider2", "com.sun.star.ucb.FileContentProvider", "file" },
        { "Provider8", "com.sun.star.ucb.PackageContentProvider", "vnd.sun.star.pkg" },
        { "Provider9", "com.sun.star.ucb.ExpandContentProvider", "vnd.sun.star.expand" },
        { "Provider10", "com.sun.star.ucb.TransientDocumentsContentProvider", "vnd.sun.star.tdoc" },
        { "Provider11", "com.sun.star.ucb.PackageContentProvider", "vnd.sun.star.zip" },
        { "Provider14", "com.sun.star.ucb.ExtensionContentProvider", "vnd.sun.star.extension" },
        { "Provider16", "com.sun.star.ucb.ImageContentProvider", "vnd.libreoffice.image" },
        { "Provider900", "", "private" },
    };
    // The header sets the two Scripting options and opens the Office node with op "replace", so
    // its ProviderData holds just the nodes the loop appends.
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="SecureURL" oor:op="fuse"><value/></prop></item>
<item oor:path="/org.openoffice.ucb.Configuration/ContentProviders/Local/SecondaryKeys"><node oor:name="Office" oor:op="replace"><node oor:name="ProviderData">
)";
    for (const Provider &p : kLocalProviders) {
        xml += "<node oor:name=\"";
        xml += p.name;
        xml += "\" oor:op=\"replace\"><prop oor:name=\"ServiceName\" oor:op=\"fuse\"><value>";
        xml += p.service;
        xml += "</value></prop><prop oor:name=\"URLTemplate\" oor:op=\"fuse\"><value>";
        xml += p.scheme;
        xml += "</value></prop><prop oor:name=\"Arguments\" "
               "oor:op=\"fuse\"><value/></prop></node>\n";
    }
    // Closes the ProviderData and Office nodes and the item that the header opened around the
    // loop's entries.
    xml += "</node></node></item>\n</oor:items>\n";
    return xml;
}

char upper(char c)
{
    // ASCII-only upper-casing, independent of locale; every byte outside a-z, including UTF-8
    // bytes, passes through unchanged.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool containsWord(std::string_view text, std::string_view word)
{
    // Only text is upper-cased before comparing, so word must already be in capitals. A match may
    // sit inside a longer word: "XINCLUDETEXTY" contains "INCLUDETEXT".
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return upper(a) == b;
    }) != text.end();
}

bool isAlnum(char c)
{
    // ASCII letters and digits only, so the locale never changes what counts as part of the first
    // word.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether a field instruction takes in a file or an address: as written (LibreOffice looks at the
// bytes) or as read (escapes decoded, groups joined).
bool takesSomethingIn(std::string_view raw, std::string_view read)
{
    // Both spellings are checked, so a word spelled out only through escapes, or visible only in
    // the raw bytes, is still found.
    for (const char *word : { "INCLUDEPICTURE", "INCLUDETEXT" }) {
        if (containsWord(raw, word) || containsWord(read, word))
            return true;
    }
    // The first ASCII word of the decoded text decides the older forms: with read = " include
    // \"a.txt\"", first is "INCLUDE". The word must match whole, so "IMPORTANT" does not count,
    // and text with no letters or digits gives an empty first.
    const auto from = std::find_if(read.begin(), read.end(), isAlnum);
    std::string first(from, std::find_if_not(from, read.end(), isAlnum));
    std::transform(first.begin(), first.end(), first.begin(), upper);
    return first == "INCLUDE" || first == "IMPORT";
}

struct Instruction
{
    // withoutIncludeFields resumes copying from this offset; it is left at the input size when the
    // group never closes.
    std::size_t end; // where the group of the instruction closes
    std::string read;
};

// Reads a field instruction from after \fldinst to the end of its group.
Instruction readInstruction(rtf::Tokenizer &tok, std::size_t inputSize)
{
    Instruction instruction { inputSize, {} };
    // depth counts groups opened inside the instruction; the group end seen at depth 0 closes the
    // group that holds \fldinst.
    int depth = 0;
    int fallback = 1; // \ucN: the characters after \uN that stand for it elsewhere
    int skip = 0;
    const auto add = [&](char c) {
        if (skip > 0)
            --skip;
        else
            instruction.read += c;
    };
    for (rtf::Token t = tok.next(); t.kind != rtf::Token::End; t = tok.next()) {
        switch (t.kind) {
        case rtf::Token::GroupStart:
            ++depth;
            break;
        case rtf::Token::GroupEnd:
            // Post-decrement: a close at depth 0 ends the instruction, while any other close only
            // ends a nested group.
            if (depth-- == 0) {
                instruction.end = tok.position() - 1;
                return instruction;
            }
            break;
        case rtf::Token::Text:
            for (const char c : t.text)
                add(c);
            break;
        case rtf::Token::HexByte:
            add(char(t.byte));
            break;
        case rtf::Token::ControlSymbol:
            add(t.symbol);
            break;
        case rtf::Token::ControlWord:
            // The N bytes after \binN are raw data; taking them here keeps them from being read as
            // text or braces. A negative N takes nothing.
            if (t.text == "bin") {
                tok.takeBinary(std::size_t(std::max(t.param, 0)));
            } else if (t.text == "u") {
                // Pending skips are cleared so that this character is always added. An ASCII code
                // point stands as itself; anything else, including a negative N, becomes a space.
                // After that, the next fallback characters are skipped.
                skip = 0;
                add(t.param > 0 && t.param < 128 ? char(t.param) : ' ');
                skip = fallback;
            } else if (t.text == "uc") {
                fallback = std::max(t.param, 0);
            }
            break;
        case rtf::Token::End:
            break;
        }
    }
    // The input ended inside the group, so end stays at the input size and a matching field is cut
    // through to the end of the input.
    return instruction;
}

} // namespace

QByteArray withoutIncludeFields(const QByteArray &rtf)
{
    const std::string_view in(rtf.constData(), std::size_t(rtf.size()));
    rtf::Tokenizer tok(in);
    QByteArray out;
    // Offset up to which the input is already in out or has been dropped; it stays 0 while nothing
    // is cut.
    std::size_t copied = 0;
    for (rtf::Token t = tok.next(); t.kind != rtf::Token::End; t = tok.next()) {
        if (t.kind != rtf::Token::ControlWord)
            continue;
        if (t.text == "bin") {
            tok.takeBinary(std::size_t(std::max(t.param, 0)));
            continue;
        }
        // A 7-letter control word containing FLDINST in any case can only be fldinst itself,
        // whatever its letter case.
        if (t.text.size() != 7 || !containsWord(t.text, "FLDINST"))
            continue;
        // The offset after the \fldinst token; everything before it, the control word included, is
        // kept.
        const std::size_t start = tok.position();
        const Instruction instruction = readInstruction(tok, in.size());
        if (takesSomethingIn(in.substr(start, instruction.end - start), instruction.read)) {
            // Copies up to start and skips the instruction. For {\field{\*\fldinst INCLUDEPICTURE
            // "x"}{\fldrslt pic}}, the output keeps the part up to \fldinst and everything from
            // the instruction group's end on, so {\fldrslt pic} is kept.
            out.append(in.data() + copied, qsizetype(start - copied));
            copied = instruction.end;
        }
    }
    // Nothing was cut, so the input array is returned without copying.
    if (copied == 0)
        return rtf;
    out.append(in.data() + copied, qsizetype(in.size() - copied));
    return out;
}

LibreOfficeWordConverter::LibreOfficeWordConverter(
    platform::ProcessService &processes, QStringList searchPaths, int timeoutMs)
    : m_processes(processes)
    , m_searchPaths(std::move(searchPaths))
    , m_timeoutMs(timeoutMs)
{ }

QString LibreOfficeWordConverter::program() const
{
    // soffice is preferred when both exist; the search runs again on every call.
    for (const QString &name : { QStringLiteral("soffice"), QStringLiteral("libreoffice") }) {
        const QString found = QStandardPaths::findExecutable(name, m_searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::optional<QString> LibreOfficeWordConverter::convert(
    const QString &work, const QString &input, const QString &format, const QString &inputFilter)
{
    const QString soffice = program();
    QString temp;
    if (soffice.isEmpty() || !makeTemp(&temp))
        return std::nullopt;
    // A profile of our own: the user's LibreOffice settings and running instance stay untouched.
    // Its settings are written anew each time, whatever a run before left there.
    const QString profile = temp + QStringLiteral("/LibreOffice");
    // The user folder must exist before the registry file can be written into it.
    if (!QDir().mkpath(profile + QStringLiteral("/user"))
        || !platform::writeWholeFile(
            profile + QStringLiteral("/user/registrymodifications.xcu"), profileSettings()))
        return std::nullopt;
    const QString out = work + QStringLiteral("/out");
    if (!QDir().mkpath(out))
        return std::nullopt;
    // UserInstallation takes a URL, which is why the profile path goes through fromLocalFile.
    QStringList arguments { QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(profile).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo") };
    if (!inputFilter.isEmpty())
        arguments << QStringLiteral("--infilter=") + inputFilter;
    arguments << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << out
              << input;
    // The process runs with work as its working directory; any result that is not ok gives
    // nullopt.
    const auto result = m_processes.run(soffice, arguments, work, m_timeoutMs);
    if (!result.ok())
        return std::nullopt;
    // The output name follows the input's base name and the extension before ':' in format: input
    // document.doc with "rtf:Rich Text Format" gives out/document.rtf.
    const QString extension = format.section(u':', 0, 0);
    const QString output = out + u'/' + QFileInfo(input).completeBaseName() + u'.' + extension;
    if (!QFileInfo(output).isFile())
        return std::nullopt;
    return output;
}

std::optional<QByteArray> LibreOfficeWordConverter::toRtf(const QString &path)
{
    QString temp;
    // Fails early when no converter is found or path is not a regular file.
    if (program().isEmpty() || !QFileInfo(path).isFile() || !makeTemp(&temp))
        return std::nullopt;
    // QTemporaryDir removes the work folder, together with the copy and the output, when work goes
    // out of scope on any return.
    QTemporaryDir work(temp + QStringLiteral("/word-XXXXXX"));
    if (!work.isValid())
        return std::nullopt;
    // The file goes in under a name of ours: a user's file name never reaches the command line,
    // where one starting with '-' would read as an option.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is kept, so "Report.DOCX" goes in as document.docx; an empty suffix, or one
    // containing '/', falls back to "doc".
    const QString input = work.filePath(QStringLiteral("document.")
        + (suffix.isEmpty() || suffix.contains(u'/') ? QStringLiteral("doc") : suffix));
    // Opened by its name, a page would be a web document, which has no RTF export: the filters
    // are named.
    const bool page = suffix == u"html" || suffix == u"htm";
    QFile source;
    if (!platform::openRegularFile(source, path))
        return std::nullopt;
    QByteArray bytes = source.readAll();
    // LibreOffice takes a file for RTF by its first bytes, whatever its name.
    if (!page && bytes.startsWith('{'))
        bytes = withoutIncludeFields(bytes);
    if (!writeFile(input, bytes))
        return std::nullopt;
    const auto output = convert(work.path(), input, QStringLiteral("rtf:Rich Text Format"),
        page ? QStringLiteral("HTML (StarWriter)") : QString());
    if (!output)
        return std::nullopt;
    const QByteArray rtf = readFile(*output);
    // An output that does not begin with the RTF header, including an empty read, counts as
    // failure.
    if (!rtf.startsWith("{\\rtf"))
        return std::nullopt;
    return rtf;
}

bool LibreOfficeWordConverter::saveAsWord(const QByteArray &rtf, const QString &path)
{
    QString temp;
    if (program().isEmpty() || !makeTemp(&temp))
        return false;
    QTemporaryDir work(temp + QStringLiteral("/word-XXXXXX"));
    if (!work.isValid())
        return false;
    const QString input = work.filePath(QStringLiteral("document.rtf"));
    if (!writeFile(input, rtf))
        return false;
    // Only a ".docx" ending, in any case, picks the 2007 XML filter; every other path gets the
    // Word 97 filter.
    const bool docx = path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive);
    const auto output = convert(work.path(), input,
        docx ? QStringLiteral("docx:MS Word 2007 XML") : QStringLiteral("doc:MS Word 97"));
    if (!output)
        return false;
    const QByteArray bytes = readFile(*output);
    // An empty output is refused before the target file is touched.
    if (bytes.isEmpty())
        return false;
    return platform::writeWholeFile(path, bytes);
}

} // namespace pelapad::mainwindow
