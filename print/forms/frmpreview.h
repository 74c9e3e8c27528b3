#pragma once

// "Print Preview": one page at a time at a chosen zoom, with a tab per page, a page bar and
// four navigation buttons. Pages are drawn only when shown, from the document's one page
// layout; tabs arrive while the rest of the document is laid out. One instance, reused by
// every preview: unloading hides it and lets its pages go.

#include "print/core/pagerender.h"
#include "print/core/previewlayout.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolButton;

namespace pelapad::platform {
class FormTimer;
}

namespace pelapad::print {

class frmPreview : public QWidget, public PreviewSurface
{
    Q_OBJECT

public:
    // timer12: the main window's print command, run after the preview has closed.
    explicit frmPreview(platform::FormTimer &timer12, QWidget *parent = nullptr);
    ~frmPreview() override;

    static QString initialCaption();

    // PreviewSurface
    void SizePreview(int width, int height) override;
    QPaintDevice *firstPagePicture() override { return &m_firstPage; }
    void Show(std::shared_ptr<PageSequence> pages) override;
    void AddPage(int pageNumber) override;
    bool layoutProgress(int pages, int percent) override;
    void Unload() override;

    // While page images are written: the window shows each page as it goes, under the caption
    // "Previewing and Saving Images ..", without its toolbar and tabs, and takes no input.
    void beginImageJob(int width, int height);
    void showImageJobPage(const QImage &page);
    void endImageJob();
    bool imageJobRunning() const { return m_imageJob; }

    bool loaded() const { return m_pages != nullptr; }
    int zoom() const { return m_zoom; }
    int pageCount() const;
    // The page shown, 1-based.
    int currentPage() const;
    // The picture of the page shown at the zoom.
    const QImage &shownPage() const { return m_shown; }
    const PreviewLayout &layoutState() const { return m_layout; }

    void ZoomIn();
    void ZoomOut();
    void cmdStart_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdEnd_Click();
    void btnPreview_Click(int index);
    void Form_KeyDown(int keyCode);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Slider1_Change();
    void tabPreview_Click(int index);
    void cboPercent_Click();
    void PictureShow();
    void layoutWindow();
    void renderCurrent();

    platform::FormTimer &m_timer12;
    std::shared_ptr<PageSequence> m_pages;
    QImage m_firstPage; // page picture 0 at 100 %
    QImage m_shown;
    int m_shownIndex = -1;
    int m_shownZoom = 0;
    QSize m_pageTwips { 12240, 15240 };
    PreviewLayout m_layout;

    QWidget *m_picToolbar = nullptr;
    std::array<QPushButton *, 3> m_btnPreview {};
    QComboBox *m_cboPercent = nullptr;
    QToolButton *m_cmdStart = nullptr;
    QToolButton *m_cmdPrevious = nullptr;
    QToolButton *m_cmdNext = nullptr;
    QToolButton *m_cmdEnd = nullptr;
    QScrollBar *m_slider1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_lblLayout = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QWidget *m_picParent = nullptr;
    QLabel *m_picChild = nullptr;
    QLabel *m_label1 = nullptr; // bottom shadow
    QLabel *m_picture1 = nullptr; // right shadow
    std::array<QFrame *, 2> m_picV1 {};
    std::array<QFrame *, 2> m_picH {};
    QWidget *m_picPageNum = nullptr;
    QLabel *m_lblPerVr = nullptr;
    QScrollBar *m_vscPreview = nullptr;
    QScrollBar *m_hscPreview = nullptr;
    QWidget *m_imgCorner = nullptr;
    QTabBar *m_tabPreview = nullptr;

    int m_zoom = 100;
    bool m_fillingList = false;
    bool m_pageBarFlag = false;
    bool m_placing = false;
    bool m_imageJob = false;
    qint64 m_lastEvents = 0;
};

} // namespace pelapad::print
