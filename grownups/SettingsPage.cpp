#include "SettingsPage.h"

#include "GameFont.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Large enough for a finger and for a child's helper who sees poorly: the box and its
// caption are at least 44 pixels high.
constexpr int ControlHeight = 44;
constexpr int CaptionPoints = 16;
constexpr int TextPoints = 12;

// Dark blue lettering on the window's sky blue (white would be too faint on its light
// top), and a large box in the same blue that shows the game's own check mark when on.
const char StyleSheet[] = R"(
SettingsPage QCheckBox, SettingsPage QLabel { color: rgb(0, 0, 80); }
SettingsPage QCheckBox { spacing: 12px; padding: 4px; border: 3px solid transparent; border-radius: 6px; }
SettingsPage QCheckBox:focus { border-color: #c77700; }
SettingsPage QCheckBox::indicator { width: 26px; height: 26px; border: 3px solid rgb(0, 0, 128); border-radius: 5px;
    background: white; }
SettingsPage QCheckBox::indicator:checked { image: url(:/assets/check_mark.svg); }
SettingsPage QLabel#settingsMessage { background: rgb(255, 255, 200); color: rgb(96, 0, 0);
    border: 2px solid rgb(128, 0, 0); border-radius: 6px; padding: 8px; }
SettingsPage QLabel#settingsMessage[saved="true"] { color: rgb(0, 64, 0); border-color: rgb(0, 96, 0); }
)";

} // namespace

SettingsPage::SettingsPage(GameSettings settings, GameFont &font, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
{
    setStyleSheet(QString::fromLatin1(StyleSheet));
    setAccessibleName(QStringLiteral("Settings"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(6);

    m_tapToPlace = addSetting(QStringLiteral("Tap to place"),
                              QStringLiteral("A tap on a letter puts it in the chosen slot, or the first empty one; a "
                                             "tap on a slot chooses it. For children who find dragging hard. "
                                             "Dragging still works."),
                              GameSettings::TapToPlace, font);
    m_sayLetters = addSetting(QStringLiteral("Say each letter"),
                              QStringLiteral("The game says the name of each letter as it goes into a slot, after "
                                             "the sound for a right letter."),
                              GameSettings::SayLetters, font);

    auto *when = new QLabel(QStringLiteral("A change counts from the next word."), this);
    when->setFont(font.font(TextPoints));
    m_layout->addWidget(when);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("settingsMessage"));
    m_message->setFont(font.font(TextPoints));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->hide();
    m_layout->addWidget(m_message);
    m_layout->addStretch(1);

    setTabOrder(m_tapToPlace, m_sayLetters);
    reload();
}

QCheckBox *SettingsPage::addSetting(const QString &caption, const QString &explanation, const char *key, GameFont &font)
{
    auto *box = new QCheckBox(caption, this);
    box->setFont(font.font(CaptionPoints));
    box->setMinimumHeight(ControlHeight);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setAccessibleName(caption);
    box->setAccessibleDescription(explanation);
    auto *line = new QLabel(explanation, this);
    line->setFont(font.font(TextPoints));
    line->setWordWrap(true);
    // The line belongs to its box: indented under the caption, and a click on it does not
    // move the focus away.
    line->setContentsMargins(40, 0, 0, 12);
    line->setBuddy(box);
    m_layout->addWidget(box);
    m_layout->addWidget(line);
    connect(box, &QCheckBox::toggled, this, [this, box, key](bool on) { change(box, key, on); });
    return box;
}

void SettingsPage::reload()
{
    for (const auto &[box, key] :
         {std::pair{m_tapToPlace, GameSettings::TapToPlace}, {m_sayLetters, GameSettings::SayLetters}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(m_settings.isOn(key));
    }
}

void SettingsPage::showEvent(QShowEvent *event)
{
    // An administrator may have changed a default, or another game window a choice.
    reload();
    QWidget::showEvent(event);
}

void SettingsPage::change(QCheckBox *box, const char *key, bool on)
{
    QString error;
    const bool saved = m_settings.set(key, on, &error);
    if (!saved) {
        // The box goes back to what is in effect, so the page never shows a setting the
        // game does not have.
        const QSignalBlocker quiet(box);
        box->setChecked(m_settings.isOn(key));
    }
    m_message->setProperty("saved", saved);
    m_message->setText(saved ? QStringLiteral("Saved: \"%1\" is now %2.")
                                   .arg(box->text(), on ? QStringLiteral("on") : QStringLiteral("off"))
                             : error);
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
    m_message->show();
    // A screen reader says the message as soon as it changes.
    QAccessibleEvent shown(m_message, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}
