#pragma once

// Positions and sizes of screen elements are kept in twips (1/1440 inch), the unit the
// screen layouts are designed in. The screens are drawn at 96 dots per inch, so one
// logical pixel is 15 twips; this is the one place where the two are converted.
namespace Twips {

constexpr int PerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int toPixels(double twips)
{
    return static_cast<int>(twips >= 0 ? twips / PerPixel + 0.5 : twips / PerPixel - 0.5);
}

// Pixels to twips, horizontally and vertically (equal at 96 dots per inch).
constexpr float fromPixelsX(float pixels)
{
    return pixels * PerPixel;
}

constexpr float fromPixelsY(float pixels)
{
    return pixels * PerPixel;
}

} // namespace Twips

// A rectangle in twips, measured from the top-left corner of the element's container.
// Single precision, like the positions the screens work with: dragged tiles move by
// fractions of a pixel's twips and the eight-slot row has Lefts that are no whole pixel.
struct TwipsRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};
