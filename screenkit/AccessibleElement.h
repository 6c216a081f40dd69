#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

// What a screen reader, a switch tool and the keyboard see of the screens' elements.
//
// An element a person can act on is made a control once, right after it is built:
//
//     AccessibleElement::makeControl(tile, QStringLiteral("letter a"), [this] { place('a'); });
//
// It then takes keyboard focus with Tab, runs its action on Enter or Space, and shows
// itself to the accessibility bus with that name, the role (Button unless told) and a
// press action (a toggle for a CheckBox) that runs the same function. The screen kit's
// accessibility factory gives such widgets, every PictureElement and every Screen their
// interface: pictures that are neither controls nor named nor hold other elements are
// decorative and left out of the tree.
namespace AccessibleElement {

// Makes the element a control. The element keeps its own mouse handling.
void makeControl(QWidget *element, const QString &name, std::function<void()> press,
                 QAccessible::Role role = QAccessible::Button);

// Gives an element that is not a control a name and role for the tree, such as a panel
// that tells something ("Playlist choices saved.") or a group of controls.
void describe(QWidget *element, const QString &name, QAccessible::Role role);

// Leaves the element (and what it holds) out of the accessibility tree.
void makeDecorative(QWidget *element);

// Renames an element; Qt raises the name-change event, so a screen reader says it.
void setName(QWidget *element, const QString &name);

// Sets a check box's checked state and raises the state-change event when it changes.
void setChecked(QWidget *element, bool checked);
bool isChecked(const QWidget *element);

// Runs the element's action as Enter, Space or the accessibility action would; false for
// an element that is not a control.
bool activate(QWidget *element);

bool isControl(const QWidget *element);
bool isDecorative(const QWidget *element);

// Installs the screen kit's accessibility factory; called by every function above and by
// each screen, so nothing else has to.
void installFactory();

} // namespace AccessibleElement
