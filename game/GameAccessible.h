#pragma once

class QWidget;

// Screen readers and switch tools (through Qt's accessibility, AT-SPI on Linux) see the
// game screen's elements a child can act on as buttons with one action, press, which does
// what a click, a tap or Enter does. The name read out is the element's accessible name.
namespace GameAccessible {

// Makes element pressable: its press action emits its argument-less signal named signal
// (such as "clicked" or "activated"). Call before anything asks for the element's
// accessible interface.
void makePressable(QWidget *element, const char *signal);

// Whether element takes part, and then emits its press signal.
bool press(QWidget *element);

} // namespace GameAccessible
