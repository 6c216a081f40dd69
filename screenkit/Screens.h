#pragma once

#include "GameFont.h"
#include "HandCursor.h"
#include "PictureCache.h"

#include <QObject>

#include <functional>
#include <type_traits>
#include <vector>

class Screen;

// A screen's name as the program gives it: any enumeration of the program's screens,
// held as its number. The registry keeps screens by it without knowing which they are.
class ScreenKey
{
public:
    template<class Id>
    requires std::is_enum_v<Id>
    constexpr ScreenKey(Id id)
        : m_index(static_cast<int>(id))
    {
    }

    constexpr int index() const { return m_index; }

private:
    int m_index;
};

// The registry of the program's screens. Each screen exists at most once and is reached
// by its key from anywhere; the first use of the key builds it and runs its load step.
// Loading, showing, hiding and closing follow fixed rules:
//  - show loads the screen if needed, then makes it visible, without waiting;
//  - hide keeps everything;
//  - close discards the screen and all it holds; the next use loads it afresh.
// When no screen is loaded any more, noScreenLoaded() is emitted and the program ends.
// Which screen changes when is the program's business, not the registry's.
// The registry also holds what every screen draws with: the game font, the drawn
// pictures and the hand pointer.
class Screens : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<Screen *(Screens &)>;

    explicit Screens(QObject *parent = nullptr);
    ~Screens() override;

    void setFactory(ScreenKey key, Factory factory);

    // The screen, loaded on first use.
    Screen *screen(ScreenKey key);
    template<class T>
    T *get(ScreenKey key)
    {
        return static_cast<T *>(screen(key));
    }

    bool isLoaded(ScreenKey key) const;
    bool isVisible(ScreenKey key) const;

    void show(ScreenKey key);
    void hide(ScreenKey key);
    void close(ScreenKey key);

    GameFont &gameFont() { return m_font; }
    PictureCache &pictures() { return m_pictures; }
    const HandCursor &handCursor() const { return m_handCursor; }

Q_SIGNALS:
    void noScreenLoaded();

private:
    struct Entry
    {
        Factory factory;
        Screen *screen = nullptr;
        bool centred = false;
    };

    Screen *load(ScreenKey key, bool aboutToShow);
    // The key's entry, or null for a key that has no factory.
    Entry *entry(ScreenKey key);
    const Entry *entry(ScreenKey key) const;

    std::vector<Entry> m_entries;
    GameFont m_font;
    PictureCache m_pictures{m_font};
    HandCursor m_handCursor;
};
