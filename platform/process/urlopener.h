#pragma once

// Opening web pages and mail links with the desktop's browser and mail program. Behind an
// interface so that tests record the addresses instead of starting a browser.

#include <QList>
#include <QUrl>

namespace pelapad::platform {

class UrlOpener
{
public:
    virtual ~UrlOpener();
    // False when the desktop found no program for the address.
    virtual bool openUrl(const QUrl &url) = 0;
};

// Records every address; answers with `result`.
class FakeUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        m_opened << url;
        return result;
    }
    const QList<QUrl> &opened() const { return m_opened; }
    bool result = true;

private:
    QList<QUrl> m_opened;
};

} // namespace pelapad::platform
