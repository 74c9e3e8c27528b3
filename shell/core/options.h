#pragma once

// What the Preferences window reads and writes: the start-up options, the default face and size
// of new documents, the closing of the two character lists and the web template.

#include "platform/settings/settingkeys.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace pelapad::shell {

struct StartupOptions
{
    bool showTips = true; // Check1
    bool openNewWindow = true; // Check2
    bool openNewWindowSeparate = false; // Check4
    bool showTipsWithFile = false; // Check3
    bool closeQuickList = false; // Check5
    bool closeRelatedList = true; // Check6
    QString face; // Combo1
    QString size; // Combo2
};

// From the settings; a stored value that is not a number leaves its box clear.
StartupOptions readStartupOptions();

// The writes of Apply, in their order. An empty face keeps the stored one: no new document
// should start without a face.
QList<std::pair<platform::SettingKey, QString>> startupOptionWrites(const StartupOptions &options);
void writeStartupOptions(const StartupOptions &options);

// The size list: the built-in sizes, then the stored size once more.
QStringList startupSizeList(const QString &storedSize);

inline constexpr char16_t kTemplateHelp[]
    = u"How to make one of your own : First create a HTML file using a web editor. Then insert a "
      u"word called ::Text:: "
      u"in the page  and set the font type as ::fontface:: Both ::Text:: and ::fontface:: will be "
      u"replaced by the "
      u"document's text and Font when you publish. Save your HTML file on the web_templates folder "
      u"in the programme "
      u"directory.";

} // namespace pelapad::shell
