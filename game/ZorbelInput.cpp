// The game screen without a drag: keys, taps, and the names and actions that screen
// readers and switch tools use. Every letter goes through the slot cursor to the round,
// so it has exactly the effects of a drop on that slot.

#include "AccessibleElement.h"
#include "AnswerCheck.h"
#include "Elements.h"
#include "ScreenFocusRing.h"
#include "SlotElement.h"
#include "TileElement.h"
#include "Zorbel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The keys of Hint and Play word again: no letter key, and shown in their tooltips.
constexpr Qt::Key HintKey = Qt::Key_F1;
constexpr Qt::Key PlayWordAgainKey = Qt::Key_F2;

// A selected slot's frame is this many pixels wide; the others keep their thin line.
constexpr int SelectedFrameWidth = 4;

} // namespace

void Zorbel::prepareKeysAndReaders()
{
    addControl(HintButton, QStringLiteral("Hint"), [this] { HintButton_Click(); });
    addControl(PlayWordAgainButton, QStringLiteral("Play word again"), [this] { PlayWordAgainButton_Click(); });
    addControl(ExitButton, QStringLiteral("Exit"), [this] { ExitButton_Click(); });
    addControl(PlayAgainButton, QStringLiteral("Play again"), [this] { PlayAgainButton_Click(); });
    HintButton->setToolTip(QStringLiteral("Hint (F1)"));
    PlayWordAgainButton->setToolTip(QStringLiteral("Play word again (F2)"));

    new ScreenFocusRing(this);
    m_focusFollower = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // A slot reached with the keyboard is the one typing goes to.
        if (auto *slot = qobject_cast<SlotElement *>(now);
            slot && ScreenFocusRing::keyboardInUse() && isAncestorOf(slot)) {
            m_typing.select(slot->index());
            showSelection();
        }
    });
}

Zorbel::~Zorbel()
{
    disconnect(m_focusFollower);
}

void Zorbel::addControl(QWidget *element, const QString &name, std::function<void()> press)
{
    AccessibleElement::makeControl(element, name, std::move(press));
    // Installed after the control's own filter, so it sees the keys first: Enter is Play
    // again while the star panel shows, whichever control has the focus.
    element->installEventFilter(this);
}

bool Zorbel::starPanelShows() const
{
    return m_round.starFlag() && m_round.starPlace() == ZorbelLayout::StarInView;
}

bool Zorbel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && starPanelShows()) {
            PlayAgainButton_Click();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void Zorbel::setTabOrder()
{
    // Tiles a to z, the slots, the hint row, then the side bar's buttons and Play again.
    QList<QWidget *> order;
    for (TileElement *tile : std::as_const(imgLetter))
        order.append(tile);
    for (QLabel *slot : std::as_const(lblWordLetter))
        order.append(slot);
    for (PictureElement *hint : HintLBL)
        order.append(hint);
    order << HintButton << PlayWordAgainButton << ExitButton << PlayAgainButton;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Zorbel::nameSlots()
{
    const int count = int(lblWordLetter.size());
    for (int i = 0; i < count; ++i) {
        const QString caption = m_round.slotCaption(i);
        QString name = QStringLiteral("slot %1 of %2, %3")
                           .arg(i + 1)
                           .arg(count)
                           .arg(caption.trimmed().isEmpty() ? QStringLiteral("empty") : caption);
        if (i < ZorbelRound::MaxLetters && m_round.checkMarkShown(i))
            name += QStringLiteral(", right");
        // Only a changed name raises the event, so a screen reader says just the change.
        AccessibleElement::setName(lblWordLetter[i], name);
    }
}

void Zorbel::nameHints()
{
    const int count = m_round.hintsInView();
    for (int i = 0; i < ZorbelRound::MaxLetters; ++i) {
        QString name = QStringLiteral("hint %1 of %2").arg(i + 1).arg(count);
        if (m_round.hintCaption(i) != QLatin1String("?"))
            name += QStringLiteral(", ") + m_round.hintCaption(i);
        AccessibleElement::setName(HintLBL[i], name);
    }
}

void Zorbel::showSelection()
{
    for (int i = 0; i < lblWordLetter.size(); ++i)
        lblWordLetter[i]->setLineWidth(i == m_typing.selected() ? SelectedFrameWidth : 1);
}

void Zorbel::typeLetter(QChar letter)
{
    if (!m_round.hasWord())
        return;
    m_typing.typeLetter(letter);
    showSelection();
}

void Zorbel::tileTapped(int Index)
{
    if (m_tapToPlace)
        typeLetter(AnswerCheck::tileLetter(Index));
}

void Zorbel::slotTapped(int Index)
{
    if (!m_tapToPlace)
        return;
    m_typing.select(Index);
    showSelection();
}

void Zorbel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text().toLower();

    if (key == Qt::Key_Escape) {
        ExitButton_Click();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && starPanelShows()) {
        PlayAgainButton_Click();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // The focused element does what a click on it does.
        AccessibleElement::activate(focusWidget());
    } else if (!m_round.hasWord()) {
        QWidget::keyPressEvent(event);
    } else if (key == HintKey) {
        if (HintButton->isVisible())
            HintButton_Click();
    } else if (key == PlayWordAgainKey) {
        PlayWordAgainButton_Click();
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        key == Qt::Key_Left ? m_typing.moveLeft() : m_typing.moveRight();
        showSelection();
    } else if (key == Qt::Key_Backspace) {
        m_typing.backspace();
        showSelection();
    } else if (plain && text.size() == 1 && text.at(0) >= u'a' && text.at(0) <= u'z') {
        typeLetter(text.at(0));
    } else {
        QWidget::keyPressEvent(event);
    }
}
