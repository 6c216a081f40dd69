/*
 * Builds the player choice screen, with one card per child in a scrolled grid and a Go Back
 * button. A card's click, or its screen-reader action, calls PlayerButton_Click with the child's
 * id. That emits childChosen, then the Play intent. Go Back, the close box and Escape all raise
 * the GoBack intent.
 */
#include "WhoIsPlaying.h"

#include "AccessibleElement.h"
#include "Elements.h"
#include "ScreenFocusRing.h"
#include "Screens.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace {

// The list screen's size and background; the buttons' place between the banner and Go
// Back, which stands where it stands on the list screen.
constexpr TwipsRect ButtonArea{600, 1875, 13440, 6300};
constexpr TwipsRect GoBackPlace{120, 8280, 3210, 1425};
constexpr int Columns = 4;
// Far larger than the 44 pixels a small finger needs.
constexpr QSize ButtonPixels{200, 180};
constexpr int PictureTop = 12;
// 12 + 96 + 6 = 114: the name starts 6 pixels below a 96-pixel picture area.
constexpr int NameTop = PictureTop + 96 + 6;

// One child's button: a white card with the animal picture and the name under it.
class PlayerCard : public QWidget
{
public:
    PlayerCard(const Child &child, QPixmap picture, QFont font, std::function<void()> choose, QWidget *parent)
        : QWidget(parent)
        , m_name(child.name)
        , m_picture(std::move(picture))
        , m_choose(std::move(choose))
    {
        setFixedSize(ButtonPixels);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("player"));
        // A long name is set smaller until it fits, and cut only below the smallest size.
        for (int points = 20; points >= 11; points -= 1) {
            font.setPointSize(points);
            if (QFontMetrics(font).horizontalAdvance(m_name) <= width() - 16)
                break;
        }
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by 3 so the 3-pixel pen is not clipped at the widget's edge.
        const QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(QColor(0x7a, 0x33, 0x00), 3));
        painter.setBrush(m_pressed ? QColor(0xff, 0xe8, 0x9a) : QColor(0xff, 0xfd, 0xf0));
        painter.drawRoundedRect(card, 18, 18);
        // Centred by logical size, since the pixmap carries the screen's device pixel ratio.
        const QSize logical = m_picture.deviceIndependentSize().toSize();
        painter.drawPixmap(QPoint((width() - logical.width()) / 2, PictureTop), m_picture);
        painter.setPen(QColor(0, 0, 192));
        painter.setFont(font());
        // The name box runs from 114 to 172, 58 pixels high, between 8-pixel side margins.
        const QRect nameRect(8, NameTop, width() - 16, height() - NameTop - 8);
        painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter,
                         fontMetrics().elidedText(m_name, Qt::ElideRight, nameRect.width()));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = true;
        update();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release whose press did not start on this card does nothing.
        if (event->button() != Qt::LeftButton || !m_pressed)
            return;
        m_pressed = false;
        update();
        // A press that slides off the card chooses nobody.
        if (rect().contains(event->position().toPoint())) {
            // Calls a local copy, so the callable stays alive even if choosing deletes this card.
            const std::function<void()> choose = m_choose;
            choose();
        }
    }

private:
    QString m_name;
    QPixmap m_picture;
    std::function<void()> m_choose;
    bool m_pressed = false;
};

} // namespace

WhoIsPlaying::WhoIsPlaying(Screens &screens, QList<Child> children, QWidget *parent)
    : Screen(screens, parent)
    , m_children(std::move(children))
{
    setWindowTitle(QStringLiteral("Who's playing?"));
    setClientSizePixels(Art::MenuBackground.pixels);
    PictureElement::makeAt(this, pictures(), Art::MenuBackground, 0, 0);
    Banner = PictureElement::makeAt(this, pictures(), Art::WhosPlayingBanner, 0, 0);
    AccessibleElement::describe(Banner, QStringLiteral("Who's playing?"), QAccessible::StaticText);

    m_scroll = new QScrollArea(this);
    Placement::place(m_scroll, ButtonArea);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the buttons take the focus, and the background's tiles show between them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget "
                                           "{ background: transparent; }"));
    auto *buttons = new QWidget;
    auto *grid = new QGridLayout(buttons);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(16);
    // Rows of four at most, centred between empty columns that take the spare width.
    const int columns = std::clamp(int(m_children.size()), 1, Columns);
    for (const Child &child : std::as_const(m_children)) {
        QWidget *button = makePlayerButton(child);
        const int at = int(PlayerButton.size());
        // Columns start at 1, because column 0 and column columns+1 are the empty stretching ones.
        grid->addWidget(button, at / columns, 1 + at % columns);
        PlayerButton.append(button);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(columns + 1, 1);
    // An empty stretching row below the last keeps the cards at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    m_scroll->setWidget(buttons);
    m_scroll->setWidgetResizable(true);

    GoBackButton = PictureElement::make(this, pictures(), Art::ButtonGoBack, GoBackPlace);
    GoBackButton->setCursor(Qt::PointingHandCursor);
    GoBackButton->makeButton(QStringLiteral("Go Back"));
    connect(GoBackButton, &PictureElement::clicked, this, &WhoIsPlaying::GoBackButton_Click);

    new ScreenFocusRing(this);
    // With no children, no card takes the focus and the Tab order is left as it is.
    if (!PlayerButton.isEmpty()) {
        setTabOrder(PlayerButton.constLast(), GoBackButton);
        PlayerButton.constFirst()->setFocus();
    }
}

QWidget *WhoIsPlaying::makePlayerButton(const Child &child)
{
    // A child whose picture has no artwork gets an empty pixmap; the card still shows the name.
    const Artwork *animal = Art::animal(child.picture);
    const QPixmap picture =
        animal ? pictures().picture(QString::fromLatin1(animal->name), animal->pixels, qApp->devicePixelRatio())
               : QPixmap();
    const qint64 id = child.id;
    auto *card = new PlayerCard(
        child, picture, m_screens.gameFont().font(20), [this, id] { PlayerButton_Click(id); }, nullptr);
    AccessibleElement::makeControl(card, child.name, [this, id] { PlayerButton_Click(id); });
    return card;
}

void WhoIsPlaying::Form_Load()
{
    // Tab goes along the buttons; the one with the focus is scrolled into view.
    connect(qApp, &QGuiApplication::focusObjectChanged, this, [this](QObject *focused) {
        // Connected with this as context, so the connection ends with the screen.
        if (auto *widget = qobject_cast<QWidget *>(focused); widget && PlayerButton.contains(widget))
            m_scroll->ensureWidgetVisible(widget);
    });
}

void WhoIsPlaying::PlayerButton_Click(qint64 childId)
{
    // An id not among the children emits nothing.
    for (const Child &child : std::as_const(m_children)) {
        if (child.id == childId) {
            // childChosen is emitted before the Play intent.
            Q_EMIT childChosen(child);
            Q_EMIT intentRaised(ScreenIntent::Play);
            return;
        }
    }
}

void WhoIsPlaying::GoBackButton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::GoBack);
}

void WhoIsPlaying::closeBoxClicked()
{
    GoBackButton_Click();
}

void WhoIsPlaying::escapePressed()
{
    // Escape acts exactly as Go Back.
    GoBackButton_Click();
}
