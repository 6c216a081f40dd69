#pragma once

#include "Artwork.h"
#include "Twips.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

class PictureCache;

// Places elements at twips rectangles of their container: the one conversion from a
// layout's twips to the widget's pixels.
namespace Placement {

void place(QWidget *element, const TwipsRect &rect);
void move(QWidget *element, float left, float top);

// The element's pixel rectangle for a twips rectangle.
QRect pixels(const TwipsRect &rect);

} // namespace Placement

namespace Elements {

// Starts reading, on the cache's worker thread, the pictures that a window about to be
// shown will draw: those of its picture elements in view and not drawn yet.
void prefetchPictures(QWidget *window, PictureCache &pictures);

} // namespace Elements

// An image element: shows one picture and emits clicked() on a left-button click
// (press and release inside it), as the picture buttons of the screens do. The picture is
// drawn when the element is first shown, so a screen loaded hidden draws nothing yet.
class PictureElement : public QLabel
{
    Q_OBJECT
public:
    explicit PictureElement(QWidget *parent = nullptr);

    // Shows the artwork at its pixel size: drawn now when the element is visible, else when
    // it is first shown.
    void setPicture(PictureCache &pictures, const Artwork &artwork);
    const QString &pictureName() const { return m_pictureName; }
    QSize pictureSize() const { return m_pictureSize; }
    bool isPictureDrawn() const { return m_drawnRatio != 0; }

    // Makes the picture a button for the keyboard and screen readers: Tab reaches it, and
    // Enter, Space and the accessibility press action do what a click does.
    void makeButton(const QString &accessibleName);

    // A picture element inside parent at a twips rectangle, showing the artwork.
    static PictureElement *make(QWidget *parent, PictureCache &pictures, const Artwork &artwork, const TwipsRect &rect);
    // A picture element inside parent with its top-left corner at a twips point, exactly
    // as large as the artwork's picture: the size is the one Artwork.h gives.
    static PictureElement *makeAt(QWidget *parent, PictureCache &pictures, const Artwork &artwork, float left,
                                  float top);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void drawPicture();

    PictureCache *m_pictures = nullptr;
    QString m_pictureName;
    QSize m_pictureSize;
    qreal m_drawnRatio = 0; // 0 while the picture is not drawn
    bool m_pressed = false;
};
