#pragma once

#include "GameFont.h"
#include "HandCursor.h"
#include "PictureCache.h"

#include <QObject>

#include <array>
#include <functional>

class Screen;

enum class ScreenId { Welcome, MainMenu, Zorbel };

// The registry of the three screens. Each screen exists at most once and is reached by
// its id from anywhere; the first use of the id builds it and runs its load step.
// Loading, showing, hiding and closing follow fixed rules:
//  - show loads the screen if needed, then makes it visible, without waiting;
//  - hide keeps everything;
//  - close discards the screen and all it holds; the next use loads it afresh.
// When no screen is loaded any more, noScreenLoaded() is emitted and the program ends.
// The registry also holds what every screen draws with: the game font, the drawn
// pictures and the hand pointer.
class Screens : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<Screen *(Screens &)>;

    explicit Screens(QObject *parent = nullptr);
    ~Screens() override;

    void setFactory(ScreenId id, Factory factory);

    // The screen, loaded on first use.
    Screen *screen(ScreenId id);
    template<class T>
    T *get(ScreenId id)
    {
        return static_cast<T *>(screen(id));
    }

    bool isLoaded(ScreenId id) const;
    bool isVisible(ScreenId id) const;

    void show(ScreenId id);
    void hide(ScreenId id);
    void close(ScreenId id);

    GameFont &gameFont() { return m_font; }
    PictureCache &pictures() { return m_pictures; }
    const HandCursor &handCursor() const { return m_handCursor; }

Q_SIGNALS:
    void noScreenLoaded();

private:
    Screen *load(ScreenId id, bool aboutToShow);

    static constexpr int ScreenCount = 3;
    std::array<Factory, ScreenCount> m_factories;
    std::array<Screen *, ScreenCount> m_screens{};
    std::array<bool, ScreenCount> m_centred{};
    GameFont m_font;
    PictureCache m_pictures{m_font};
    HandCursor m_handCursor;
};
