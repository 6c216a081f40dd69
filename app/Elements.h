#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// Small building blocks shared by the three screens: pictures drawn from the SVG artwork
// at their pixel size, and picture elements placed in twips that react to clicks.
namespace Elements {

// The artwork ":/assets/<name>.svg" drawn at the given size in logical pixels, sharp on
// screens with a device pixel ratio above 1.
QPixmap svgPixmap(const QString &name, QSize logicalSize, qreal devicePixelRatio = 1.0);

// Starts reading, on a worker thread, the pictures of the picture elements that will be
// seen when window is shown (not hidden, inside the window), so that they are decoded
// while the window's load step runs.
void prefetchPictures(QWidget *window);

// Places a child element at a twips rectangle of its container.
void placeTwips(QWidget *element, int left, int top, int width, int height);
void moveTwips(QWidget *element, int left, int top);

// Loads the rounded font used for all lettering ("Comic Neue") from the installed font
// files into the application, so every machine draws the same letters. Returns the family
// name to use; safe to call more than once.
QString gameFontFamily();
// The same family's name without loading anything (see GameFont::name).
QString gameFontName();

} // namespace Elements

class PictureElement;

namespace Elements {

// A picture element inside parent at a twips rectangle, showing the artwork drawn at its
// pixel size.
PictureElement *makePicture(QWidget *parent, const char *artwork, QSize pixels, int left, int top, int width,
                            int height);

} // namespace Elements

// An image element: shows one picture and emits clicked() on a left-button click
// (press and release inside it), as the picture buttons of the screens do.
class PictureElement : public QLabel
{
    Q_OBJECT
public:
    explicit PictureElement(QWidget *parent = nullptr);

    // Shows the artwork at the given pixel size. It is drawn when the element is first
    // seen, so pictures of hidden screens and hidden panels cost nothing until then.
    void setPicture(const QString &artworkName, QSize pixelSize);
    const QString &pictureName() const { return m_pictureName; }
    QSize pictureSize() const { return m_pictureSize; }
    bool isPictureDrawn() const { return m_drawnRatio != 0; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void drawPicture();

    QString m_pictureName;
    QSize m_pictureSize;
    qreal m_drawnRatio = 0; // 0 while the picture is not drawn
    bool m_pressed = false;
};
