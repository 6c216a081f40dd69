/*
 * Stores each element's twips geometry as dynamic properties on the widget and puts the widget at
 * the matching pixels. The float values therefore survive pixel rounding and can be read back
 * unchanged.
 */
#include "game/TwipsPlace.h"

#include "resources/Twips.h"

#include <QVariant>
#include <QWidget>

namespace TwipsPlace {

namespace {

// A property never set reads as an invalid QVariant, whose toFloat gives 0.
float value(const QWidget *element, const char *name)
{
    return element->property(name).toFloat();
}

} // namespace

void place(QWidget *element, float left, float top, float width, float height)
{
    element->setProperty("twipsWidth", width);
    element->setProperty("twipsHeight", height);
    element->resize(Twips::toPixels(width), Twips::toPixels(height));
    // Every place call ends in move, so all four properties are set together.
    move(element, left, top);
}

void move(QWidget *element, float left, float top)
{
    element->setProperty("twipsLeft", left);
    element->setProperty("twipsTop", top);
    element->move(Twips::toPixels(left), Twips::toPixels(top));
}

void setLeft(QWidget *element, float left)
{
    // The stored twips Top is reused rather than one derived from the widget's pixel position, so
    // repeated single-axis moves gather no rounding.
    move(element, left, value(element, "twipsTop"));
}

void setTop(QWidget *element, float top)
{
    move(element, value(element, "twipsLeft"), top);
}

float left(const QWidget *element)
{
    return value(element, "twipsLeft");
}

float top(const QWidget *element)
{
    return value(element, "twipsTop");
}

float width(const QWidget *element)
{
    return value(element, "twipsWidth");
}

float height(const QWidget *element)
{
    return value(element, "twipsHeight");
}

} // namespace TwipsPlace
