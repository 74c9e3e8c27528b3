#pragma once

// The ruler control over a document's text: inch marks along a span and one indent marker,
// both in twips. Horizontal over the text; vertical for the frame's side ruler.

#include <QWidget>

namespace pelapad::platform {

class Ruler : public QWidget
{
    Q_OBJECT

public:
    explicit Ruler(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    // The length the marks cover, from the ruler's start.
    int spanTwips() const { return m_span; }
    void setSpanTwips(int twips);
    // The one-argument marker operation: the marker's place from the ruler's start.
    int markerTwips() const { return m_marker; }
    void setMarkerTwips(int twips);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int pixelsOf(int twips) const;

    Qt::Orientation m_orientation;
    int m_span = 0;
    int m_marker = 0;
};

} // namespace pelapad::platform
