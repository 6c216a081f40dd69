#pragma once

#include "GameSettings.h"

#include <QWidget>

class GameFont;
class QCheckBox;
class QLabel;
class QVBoxLayout;

// The Grown-ups window's page of the game's settings: a check box for each, with a line
// that says what it does. Each change is written to the user's settings file at once and
// reaches the game at its next word. The boxes show what is in effect, an administrator's
// default included; a choice that cannot be written is undone on the page, and a message
// says why.
class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    SettingsPage(GameSettings settings, GameFont &font, QWidget *parent = nullptr);

    QCheckBox *tapToPlaceBox() const { return m_tapToPlace; }
    QCheckBox *sayLettersBox() const { return m_sayLetters; }
    // What the last change did: empty, a confirmation, or why it could not be saved.
    QLabel *message() const { return m_message; }

    // Shows the settings as the files hold them now.
    void reload();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *addSetting(const QString &caption, const QString &explanation, const char *key, GameFont &font);
    void change(QCheckBox *box, const char *key, bool on);

    GameSettings m_settings;
    QCheckBox *m_tapToPlace = nullptr;
    QCheckBox *m_sayLetters = nullptr;
    QLabel *m_message = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
