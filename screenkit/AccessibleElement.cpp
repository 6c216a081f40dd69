#include "AccessibleElement.h"

#include "Elements.h"
#include "Screen.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr char DecorativeProperty[] = "zorbelDecorative";

// What the kit knows of one element, kept as a child object of it so that it lives and
// dies with the element. As the element's event filter it turns Enter and Space into the
// element's action.
class ElementInfo : public QObject
{
    Q_OBJECT
public:
    ElementInfo(QWidget *element, QAccessible::Role elementRole, std::function<void()> action)
        : QObject(element)
        , role(elementRole)
        , press(std::move(action))
    {
        if (this->press)
            element->installEventFilter(this);
    }

    QAccessible::Role role;
    std::function<void()> press;
    bool checked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != parent())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool activates =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (!activates || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key repeats; one press is one action. The action runs from a copy, as it
        // may discard the element and this with it.
        if (!key->isAutoRepeat() && press) {
            const std::function<void()> action = press;
            action();
        }
        return true;
    }
};

ElementInfo *infoOf(const QWidget *element)
{
    return element ? element->findChild<ElementInfo *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool hasChildWidgets(const QWidget *element)
{
    for (const QObject *child : element->children()) {
        if (child->isWidgetType())
            return true;
    }
    return false;
}

// The interface of the kit's elements and screens: the element's role and name, the
// action of a control, and the children without the decorative ones.
class ElementAccessible : public QAccessibleWidget
{
public:
    ElementAccessible(QWidget *element, QAccessible::Role role)
        : QAccessibleWidget(element, role)
    {
    }

    QAccessible::Role role() const override
    {
        if (const ElementInfo *info = infoOf(widget()))
            return info->role;
        return QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const ElementInfo *info = infoOf(widget());
        if (info && info->role == QAccessible::CheckBox) {
            state.checkable = true;
            state.checked = info->checked;
        }
        return state;
    }

    int childCount() const override { return int(keptChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = keptChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(keptChildren().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    QStringList actionNames() const override
    {
        QStringList names;
        const ElementInfo *info = infoOf(widget());
        if (info && info->press && widget()->isEnabled())
            names << (info->role == QAccessible::CheckBox ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        const ElementInfo *info = infoOf(widget());
        if (!info || !info->press || !widget()->isEnabled()
            || (actionName != pressAction() && actionName != toggleAction())) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // Run from the event loop, as Qt's own buttons do: the action may close the screen
        // that holds this interface while the accessibility bus is still answering.
        QTimer::singleShot(0, widget(), [element = QPointer<QWidget>(widget())] {
            if (element)
                AccessibleElement::activate(element);
        });
    }

private:
    QList<QWidget *> keptChildren() const
    {
        QList<QWidget *> kept;
        for (QObject *child : widget()->children()) {
            auto *element = qobject_cast<QWidget *>(child);
            if (element && !element->isWindow() && !AccessibleElement::isDecorative(element))
                kept.append(element);
        }
        return kept;
    }
};

QAccessibleInterface *elementFactory(const QString &className, QObject *object)
{
    auto *element = qobject_cast<QWidget *>(object);
    // Answer once, for the most derived class, so that Qt's own interfaces stay in place
    // for Qt's own widgets.
    if (!element || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (qobject_cast<Screen *>(element))
        return new ElementAccessible(element, QAccessible::Window);
    if (qobject_cast<PictureElement *>(element) || infoOf(element)) {
        const bool group = hasChildWidgets(element);
        return new ElementAccessible(element, group ? QAccessible::Grouping : QAccessible::Graphic);
    }
    return nullptr;
}

ElementInfo *ensureInfo(QWidget *element, QAccessible::Role role)
{
    AccessibleElement::installFactory();
    ElementInfo *info = infoOf(element);
    if (!info)
        info = new ElementInfo(element, role, {});
    info->role = role;
    return info;
}

} // namespace

namespace AccessibleElement {

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(elementFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void makeControl(QWidget *element, const QString &name, std::function<void()> press, QAccessible::Role role)
{
    installFactory();
    delete infoOf(element);
    new ElementInfo(element, role, std::move(press));
    element->setProperty(DecorativeProperty, false);
    // Tab reaches it; a mouse click does not move the keyboard focus, so the mouse game
    // stays as it was.
    element->setFocusPolicy(Qt::TabFocus);
    element->setAccessibleName(name);
    // An interface made before (a label announces its text as soon as it is set, while a
    // reader listens) is dropped, so that the next query makes the control's. With no
    // reader listening none was made, and none is made here.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(element);
    if (known && !dynamic_cast<ElementAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void describe(QWidget *element, const QString &name, QAccessible::Role role)
{
    ensureInfo(element, role);
    element->setAccessibleName(name);
}

void makeDecorative(QWidget *element)
{
    installFactory();
    element->setProperty(DecorativeProperty, true);
}

void setName(QWidget *element, const QString &name)
{
    if (element->accessibleName() != name)
        element->setAccessibleName(name);
}

void setChecked(QWidget *element, bool checked)
{
    ElementInfo *info = infoOf(element);
    if (!info || info->checked == checked)
        return;
    info->checked = checked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(element, changed);
    QAccessible::updateAccessibility(&event);
}

bool isChecked(const QWidget *element)
{
    const ElementInfo *info = infoOf(element);
    return info && info->checked;
}

bool activate(QWidget *element)
{
    const ElementInfo *info = infoOf(element);
    if (!info || !info->press)
        return false;
    // A copy: the action may rebuild or discard the element and its info.
    const std::function<void()> press = info->press;
    press();
    return true;
}

bool isControl(const QWidget *element)
{
    const ElementInfo *info = infoOf(element);
    return info && info->press;
}

bool isDecorative(const QWidget *element)
{
    if (element->property(DecorativeProperty).toBool())
        return true;
    if (infoOf(element) || !qobject_cast<const PictureElement *>(element))
        return false;
    return element->accessibleName().isEmpty() && !hasChildWidgets(element);
}

} // namespace AccessibleElement

#include "AccessibleElement.moc"
