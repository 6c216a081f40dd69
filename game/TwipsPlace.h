#pragma once

class QWidget;

// The game screen's elements keep their Left, Top, Width and Height in twips, as single-
// precision values, because dragged tiles move by fractions of a pixel's twips and the
// eight-slot row has Lefts that are no whole pixel. The widget itself sits at the nearest
// pixel; these functions keep both in step.
namespace TwipsPlace {

void place(QWidget *element, float left, float top, float width, float height);
void move(QWidget *element, float left, float top);
void setLeft(QWidget *element, float left);
void setTop(QWidget *element, float top);

float left(const QWidget *element);
float top(const QWidget *element);
float width(const QWidget *element);
float height(const QWidget *element);

} // namespace TwipsPlace
