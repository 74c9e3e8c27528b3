// Opening an HTML file as a document, as Open HTML File does with the built-in importer: the
// file's text in its character set, then the import to one RTF document.

#include "bench/bench.h"
#include "platform/program/wholefile.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"
#include "web/core/htmltortf.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

int htmlImport(const pelapad::bench::Args &args)
{
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: html-import IN.html OUT.rtf");
    QFile in(QString::fromStdString(args[0]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    const QByteArray rtf = pelapad::web::HTMLToRTF(pelapad::web::readHtmlFileText(in.readAll()));
    if (!pelapad::platform::writeWholeFile(QString::fromStdString(args[1]), rtf)) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}

// The characters (blanks aside) of a document and those of them in the link colour.
std::pair<qsizetype, qsizetype> blueCharacters(const QTextDocument &doc)
{
    qsizetype all = 0;
    qsizetype blue = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString shown = it.fragment().text();
            const auto n = std::count_if(shown.begin(), shown.end(),
                [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; });
            all += n;
            if (f.foreground().style() != Qt::NoBrush
                && f.foreground().color() == QColor(0, 0, 255))
                blue += n;
        }
    }
    return { all, blue };
}

// Whether imported pages can be read: every page as the import and the reader make it, its
// characters that can hardly be told from the highlight behind them, and whether more than half
// of it is in the link colour.
int htmlReadable(const pelapad::bench::Args &args)
{
    if (args.empty())
        return pelapad::bench::usageError("usage: html-readable PAGE_OR_FOLDER...");
    QStringList pages;
    for (const std::string &arg : args) {
        const QString path = QString::fromStdString(arg);
        if (QFileInfo(path).isFile()) {
            pages << path;
            continue;
        }
        QDirIterator it(path, { QStringLiteral("*.html"), QStringLiteral("*.htm") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            pages << it.next();
    }
    pages.sort();
    int unreadable = 0;
    int mostlyBlue = 0;
    for (const QString &page : pages) {
        QFile in(page);
        if (!in.open(QIODevice::ReadOnly)) {
            std::cerr << "pelapad-bench: cannot read " << page.toStdString() << '\n';
            continue;
        }
        QTextDocument doc;
        const QByteArray rtf
            = pelapad::web::HTMLToRTF(pelapad::web::readHtmlFileText(in.readAll()));
        if (!pelapad::rtf::readDocument(rtf, doc).ok) {
            std::cout << page.toStdString() << ": the import is no RTF the reader takes\n";
            ++unreadable;
            continue;
        }
        if (const qsizetype hard = pelapad::rtf::unreadableCharacters(doc); hard > 0) {
            std::cout << page.toStdString() << ": " << hard << " characters unreadable\n";
            ++unreadable;
        }
        if (const auto [all, blue] = blueCharacters(doc); blue * 2 > all) {
            std::cout << page.toStdString() << ": " << blue << " of " << all
                      << " characters in the link colour\n";
            ++mostlyBlue;
        }
    }
    std::cout << "pages " << pages.size() << ", with unreadable text " << unreadable << '\n';
    std::cout << "pages more than half in the link colour " << mostlyBlue << '\n';
    return unreadable == 0 ? 0 : 1;
}

const pelapad::bench::Command command("html-import", "html-import IN.html OUT.rtf", htmlImport);
const pelapad::bench::Command readableCommand("html-readable",
    "html-readable PAGE_OR_FOLDER...  (imports every page and counts the characters that can"
    " hardly be told from the highlight behind them, and the pages more than half in the link"
    " colour)",
    htmlReadable, true);

} // namespace
