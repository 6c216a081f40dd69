/*
 * Builds a grid of checkable buttons, one per entry of LearningRecord::pictures(), held in an
 * exclusive QButtonGroup whose button ids are the entries' indexes, so an id maps back to a
 * picture id by position. chosen() and choose() translate between the group's checked id and a
 * picture id, and a toggle to checked emits chosenChanged. The widget also filters each button's
 * key presses to move the focus across the grid. This works only while pictures() keeps the same
 * order from call to call.
 */
#include "AnimalChooser.h"

#include "Artwork.h"
#include "LearningRecord.h"
#include "PictureCache.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

constexpr QSize IconPixels{56, 56};
// Buttons wrap after this many per row, and Up or Down moves by the same count: button 7 sits at
// row 1, column 1, and Up from it lands on button 1.
constexpr int Columns = 6;

} // namespace

AnimalChooser::AnimalChooser(PictureCache &pictures, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setAccessibleName(QStringLiteral("Picture"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const qreal ratio = qApp->devicePixelRatio();
    const QStringList ids = LearningRecord::pictures();
    for (int i = 0; i < ids.size(); ++i) {
        const QString &id = ids.at(i);
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("animal"));
        button->setCheckable(true);
        button->setAutoRaise(false);
        // With no artwork for the id, the button has no icon and only its accessible name and tool
        // tip tell it apart.
        if (const Artwork *picture = Art::animal(id))
            button->setIcon(QIcon(pictures.picture(QString::fromLatin1(picture->name), IconPixels, ratio)));
        button->setIconSize(IconPixels);
        // Never squeezed below the picture by a page that runs short of height.
        button->setFixedSize(IconPixels + QSize(14, 14));
        button->setAccessibleName(id);
        button->setToolTip(id);
        // Routes the button's key presses through eventFilter below.
        button->installEventFilter(this);
        // The id is the picture's index, which the toggle handler and chosen() use to look the
        // picture id up again.
        m_group->addButton(button, i);
        m_buttons.append(button);
        grid->addWidget(button, i / Columns, i % Columns);
    }
    // The whole row of pictures, always: a page short of height grows its window instead.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(grid->sizeHint());
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled fires for the button that lost the check as well as for the one that gained
        // it; only the gain emits, so each choice signals once.
        if (checked)
            Q_EMIT chosenChanged(LearningRecord::pictures().value(id));
    });
}

QString AnimalChooser::chosen() const
{
    // checkedId() is -1 while no button is checked.
    const int id = m_group->checkedId();
    return id < 0 ? QString() : LearningRecord::pictures().value(id);
}

void AnimalChooser::choose(const QString &id)
{
    const int index = int(LearningRecord::pictures().indexOf(id));
    if (index >= 0) {
        // In the exclusive group this unchecks the previous button, and the idToggled handler then
        // emits chosenChanged.
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // An exclusive group never lets its last button go by itself.
    m_group->setExclusive(false);
    for (QToolButton *button : std::as_const(m_buttons))
        button->setChecked(false);
    m_group->setExclusive(true);
}

bool AnimalChooser::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys move along the pictures, as in a row of radio buttons; Space or
    // Enter chooses the one with the focus.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // -1 when the watched object is not one of the buttons, and then no key is handled here.
        const int at = int(m_buttons.indexOf(static_cast<QToolButton *>(watched)));
        int step = 0;
        if (key->key() == Qt::Key_Left)
            step = -1;
        else if (key->key() == Qt::Key_Right)
            step = 1;
        else if (key->key() == Qt::Key_Up)
            step = -Columns;
        else if (key->key() == Qt::Key_Down)
            step = Columns;
        if (at >= 0 && step != 0) {
            const int next = at + step;
            // A step past either end is swallowed without moving: from button 2, Up gives -4 and
            // the focus stays put.
            if (next >= 0 && next < m_buttons.size())
                m_buttons.at(next)->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (at >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_buttons.at(at)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
