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

// An image element: shows one picture and emits clicked() on a left-button click
// (press and release inside it), as the picture buttons of the screens do.
class PictureElement : public QLabel
{
    Q_OBJECT
public:
    explicit PictureElement(QWidget *parent = nullptr);

    // Draws the artwork at its pixel size.
    void setPicture(PictureCache &pictures, const Artwork &artwork);
    const QString &pictureName() const { return m_pictureName; }

    // A picture element inside parent at a twips rectangle, showing the artwork.
    static PictureElement *make(QWidget *parent, PictureCache &pictures, const Artwork &artwork,
                                const TwipsRect &rect);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_pictureName;
    bool m_pressed = false;
};
