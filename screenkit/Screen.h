#pragma once

#include <QWidget>

class Screens;
class PictureCache;

// What a person asks a screen for. The program decides which screens change in answer.
enum class ScreenIntent {
    Play,
    Edit,
    Exit,
    GoBack,
    PlayAgain,
    GrownUps,
    // The Grown-ups window's page for making a word family.
    NewFamily,
};

// One of the program's windows. A screen is built by the registry, runs its load step
// once, and is shown, hidden or closed only through the registry, by the program: a
// screen never changes another, it raises an intent.
class Screen : public QWidget
{
    Q_OBJECT
public:
    explicit Screen(Screens &screens, QWidget *parent = nullptr);

    // The load step, run by the registry right after the screen is built.
    virtual void Form_Load() = 0;

    // Run by the registry when the screen is closed, just before it is discarded: a
    // closed screen must not act any more (for example on a timer that is still due).
    virtual void Form_Unload() {}

Q_SIGNALS:
    void intentRaised(ScreenIntent intent);
    // Raised from inside the load step, at the one point where the program may change
    // other screens before the step goes on.
    void loadStepReached();

protected:
    // The window system's close box: each screen maps it onto one of its own buttons, so
    // the program never goes on running without a visible window.
    virtual void closeBoxClicked() = 0;

    // The Escape key, when no element takes it: the screen's way back, where it has one.
    virtual void escapePressed() {}
    void keyPressEvent(QKeyEvent *event) override;

    // Sets the fixed client size of the window from its background picture.
    void setClientSizePixels(QSize size);

    PictureCache &pictures();

    Screens &m_screens;

private:
    void closeEvent(QCloseEvent *event) override;
};
