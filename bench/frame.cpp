// Typing into a large document with the multiple-undo recorder on: what each keystroke costs
// the document window (one edit, the RTF's length, a snapshot below the size limit, the
// recorder's decision).

#include "bench/bench.h"
#include "document/core/undohistory.h"
#include "platform/richtext/richtextmodel.h"

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using pelapad::document::ModifiedState;
using pelapad::document::UndoHistory;
using pelapad::richtext::RichTextModel;

// A layout that places nothing: the document says where each edit is, as the window's laid-out
// document does, while the figure stays that of the edit and its handler alone.
class Unplaced : public QAbstractTextDocumentLayout
{
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override { }
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override { }
};

int frameTyping(const pelapad::bench::Args &args)
{
    if (args.size() > 2)
        return pelapad::bench::usageError("usage: frame-typing [SIZE_KB] [KEYS]");
    const int sizeKb = args.size() > 0 ? std::stoi(args[0]) : 1024;
    const int keys = args.size() > 1 ? std::stoi(args[1]) : 200;

    // Lines of about 80 typed codes, as a document of prose has them.
    const QString line = QString(78, u'k') + QStringLiteral("\r\n");
    QString text;
    text.reserve(sizeKb * 1024 + line.size());
    while (text.size() < sizeKb * 1024)
        text += line;

    RichTextModel model;
    model.document()->setDocumentLayout(new Unplaced(model.document()));
    model.setFontName(QStringLiteral("dUderuVud"));
    model.setText(text);
    UndoHistory history;
    ModifiedState state = ModifiedState::Clean;
    history.reset(model.textRTF());
    model.textRTFLength(); // as the window does after a load
    int warnings = 0;
    int recorded = 0;
    QObject::connect(&model, &RichTextModel::Change, [&] {
        const auto outcome = history.recordChange([&] { return model.textRTFLength(); },
            [&] { return model.textRTF(); }, state, false, false);
        warnings += outcome.warnLowResources;
        recorded += outcome.recorded;
    });

    model.setSelStart(model.textLength() / 2);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < keys; ++i)
        model.setSelText(QStringLiteral("a"));
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();

    std::printf("document %d KB text, %lld bytes RTF, %d keystrokes: %.3f ms/keystroke "
                "(%d recorded, undo %s)\n",
        sizeKb, static_cast<long long>(history.LastRtfLength()), keys, ms / keys, recorded,
        warnings ? "switched off above 500 KB" : "on");
    return 0;
}

const pelapad::bench::Command command(
    "frame-typing", "frame-typing [SIZE_KB] [KEYS]", frameTyping, true);

} // namespace
