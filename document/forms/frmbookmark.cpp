/*
 * A window over the bookmarked entries: Form_Load fills the list from the stored bookmarks and
 * proposes text to add, and Add, Remove and Clear each change the list and then hand it to save,
 * which writes it or rolls it back. Every callback in m_frame is checked before it is called, so
 * an empty one is skipped. A double click records the entry in the active document's history,
 * passes it to insertLater and closes the window, which deletes it. Escape, seen through the
 * KeyPreview, also closes it.
 */
#include "document/forms/frmbookmark.h"

#include "document/core/bookmarks.h"
#include "document/forms/frmdocument.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/keypreview.h"
#include "platform/richtext/richtextbox.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::document {

namespace {

// The caption of every message box this window shows.
QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

} // namespace

frmBookmark::frmBookmark(Frame frame, platform::DialogPresenter &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_frame(std::move(frame))
    , m_dialogs(dialogs, this)
{
    setObjectName(QStringLiteral("frmBookmark"));
    setWindowTitle(QStringLiteral("Bookmarked Characters"));
    // close() from List1_DblClick, Form_KeyDown or the title bar destroys the window, so nothing
    // may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto *frame1 = new QGroupBox(QStringLiteral("Bookmarked Character's List"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_list1 = new QListWidget(frame1);
    m_list1->setObjectName(QStringLiteral("List1"));
    auto *frame2 = new QGroupBox(QStringLiteral("Charcater Input"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    m_text1 = new QLineEdit(frame2);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // This must follow the creation of both m_list1 and m_text1, because setListFont changes the
    // font of both.
    setListFont(QStringLiteral("dUderuVud"));

    // Each button calls its handler on click; the name is what callers look it up by.
    auto make
        = [this](const QString &caption, const QString &name, void (frmBookmark::*handler)()) {
              auto *b = new QPushButton(caption, this);
              b->setObjectName(name);
              connect(b, &QPushButton::clicked, this, handler);
              return b;
          };
    QPushButton *add
        = make(QStringLiteral("Add"), QStringLiteral("Command1"), &frmBookmark::Command1_Click);
    QPushButton *remove
        = make(QStringLiteral("Remove"), QStringLiteral("Command2"), &frmBookmark::Command2_Click);
    QPushButton *get = make(
        QStringLiteral("Get Characters"), QStringLiteral("Command3"), &frmBookmark::Command3_Click);
    QPushButton *font
        = make(QStringLiteral("Font"), QStringLiteral("Command4"), &frmBookmark::Command4_Click);
    QPushButton *clear
        = make(QStringLiteral("Clear"), QStringLiteral("Command5"), &frmBookmark::Command5_Click);
    auto *label1 = new QLabel(
        QStringLiteral("Doubleclick on a character to add it to the active document window. To add "
                       "charaters type in a "
                       "letter or a word in the text box above and click Add. To remove a "
                       "character select it and click "
                       "Remove. You can use the Get Characters button to get new characters."),
        this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);

    auto *inList = new QVBoxLayout(frame1);
    inList->addWidget(m_list1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(remove);
    listButtons->addWidget(clear);
    listButtons->addWidget(font);
    inList->addLayout(listButtons);
    auto *inInput = new QHBoxLayout(frame2);
    inInput->addWidget(m_text1, 1);
    inInput->addWidget(add);
    inInput->addWidget(get);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame1, 1);
    layout->addWidget(frame2);
    layout->addWidget(label1);
    resize(340, 420);

    connect(m_list1, &QListWidget::itemDoubleClicked, this, &frmBookmark::List1_DblClick);
    auto *preview = new richtext::KeyPreview(this);
    connect(preview, &richtext::KeyPreview::KeyDown, this, &frmBookmark::Form_KeyDown);
    // Runs last, once every widget it fills exists.
    Form_Load();
}

// List and input box share one face at 14 points, so a typed entry looks as it will in the list.
void frmBookmark::setListFont(const QString &face)
{
    QFont font = m_list1->font();
    font.setFamilies({ face });
    font.setPointSize(14);
    m_list1->setFont(font);
    m_text1->setFont(font);
}

void frmBookmark::Form_Load()
{
    // With no callback or no open document the list keeps its construction face and the proposal
    // falls back to the clipboard.
    frmDocument *doc = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
    if (doc)
        setListFont(doc->rtfText()->fontName());
    m_list1->addItems(readBookmarks());
    // At most 10 characters are proposed: the first 10 of the selection, or of the clipboard text
    // when the selection is empty or there is no document.
    QString proposal = doc ? doc->rtfText()->selText().left(10) : QString();
    if (proposal.isEmpty())
        proposal = QGuiApplication::clipboard()->text().left(10);
    m_text1->setText(proposal);
}

QStringList frmBookmark::entries() const
{
    QStringList all;
    for (int i = 0; i < m_list1->count(); ++i)
        all << m_list1->item(i)->text();
    return all;
}

// Callers take `before` ahead of their change, so a failed write restores exactly what the file
// still holds.
void frmBookmark::save(const QStringList &before)
{
    const QString path = bookmarkFilePath();
    if (writeBookmarks(entries(), path))
        return;
    m_list1->clear();
    m_list1->addItems(before);
    m_dialogs.msgBox(QStringLiteral("The bookmarked characters could not be saved to ") + path
            + QStringLiteral(". The list is as it was."),
        platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
}

void frmBookmark::Command1_Click()
{
    // An empty box adds nothing and writes nothing.
    if (m_text1->text().isEmpty())
        return;
    // The file holds 8-bit codes: a character without one would come back as "?".
    const QString refused = unstorableBookmarkCharacters(m_text1->text());
    if (!refused.isEmpty()) {
        m_dialogs.msgBox(
            QStringLiteral("These characters have no 8-bit code and cannot be bookmarked: ")
                + refused,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation, title());
        return;
    }
    // Taken after the check, so a refused entry never reaches the list or the file.
    const QStringList before = entries();
    m_list1->addItems(bookmarkEntriesOf(m_text1->text()));
    const QString typed = m_text1->text();
    m_text1->clear();
    save(before);
    // What could not be kept stays typed, to try again.
    if (entries() == before)
        m_text1->setText(typed);
}

void frmBookmark::Command2_Click()
{
    QListWidgetItem *chosen = m_list1->currentItem();
    // A current item that is not selected is not removed, so Remove needs a visible selection.
    if (!chosen || !chosen->isSelected())
        return;
    const QStringList before = entries();
    // Deleting the item takes it out of the list widget before the list is saved.
    delete chosen;
    save(before);
}

void frmBookmark::Command3_Click()
{
    if (m_frame.showInsertCharacter)
        m_frame.showInsertCharacter();
}

void frmBookmark::Command4_Click()
{
    platform::FontSpec preset;
    // When the font lists no families, the plain family name is used instead.
    preset.name = m_list1->font().families().value(0, m_list1->font().family());
    preset.size = m_list1->font().pointSizeF();
    const auto chosen = m_dialogs.showFont(preset);
    // A cancelled dialog or a font without a name leaves the face unchanged.
    if (chosen && !chosen->name.isEmpty())
        setListFont(chosen->name);
}

void frmBookmark::Command5_Click()
{
    const auto answer = m_dialogs.msgBox(
        QStringLiteral("Are you sure you want to clear the bookmarked characters list ?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Information, title());
    // Any answer but Yes keeps the list and the file as they are.
    if (answer != platform::MsgAnswer::Yes)
        return;
    const QStringList before = entries();
    m_list1->clear();
    save(before);
}

void frmBookmark::List1_DblClick()
{
    QListWidgetItem *chosen = m_list1->currentItem();
    if (!chosen)
        return;
    const QString entry = chosen->text();
    // The entry goes into the active document's history strip first; insertLater then receives it
    // even when no document is open.
    if (frmDocument *doc = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr)
        doc->AddToCharHistory(entry);
    if (m_frame.insertLater)
        m_frame.insertLater(entry);
    close();
}

void frmBookmark::Form_KeyDown(int &keyCode, int &shift)
{
    Q_UNUSED(shift);
    // Key code 27 is Escape; setting it to 0 stops the key from going any further.
    if (keyCode == 27) {
        keyCode = 0;
        close();
    }
}

} // namespace pelapad::document
