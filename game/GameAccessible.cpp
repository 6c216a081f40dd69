#include "GameAccessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char PressProperty[] = "zorbelPressSignal";

class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(QWidget *element)
        : QAccessibleWidget(element, QAccessible::Button)
    {
    }

    // Press first: it is the default action.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            GameAccessible::press(widget());
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *pressableFactory(const QString &, QObject *object)
{
    auto *element = qobject_cast<QWidget *>(object);
    if (element && element->property(PressProperty).isValid())
        return new PressableAccessible(element);
    return nullptr;
}

} // namespace

namespace GameAccessible {

void makePressable(QWidget *element, const char *signal)
{
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    element->setProperty(PressProperty, QByteArray(signal));
    // An interface made before (a label announces its text as soon as it is set, while a
    // reader listens) is dropped, so that the next query makes a pressable one. With no
    // reader listening none was made, and none is made here.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(element);
    if (known && !dynamic_cast<PressableAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

bool press(QWidget *element)
{
    const QVariant signal = element ? element->property(PressProperty) : QVariant();
    if (!signal.isValid())
        return false;
    return QMetaObject::invokeMethod(element, signal.toByteArray().constData());
}

} // namespace GameAccessible
