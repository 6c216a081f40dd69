#pragma once

#include "app/ScreenServices.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class MP3Player;
class MediaCommandSink;
class Screen;

enum class ScreenId { Welcome, MainMenu, Zorbel };

// The registry of the three screens. Each screen exists at most once and is reached by
// its id from anywhere; the first use of the id builds it and runs its load step.
// Loading, showing, hiding and closing follow fixed rules:
//  - show loads the screen if needed, then makes it visible, without waiting;
//  - hide keeps everything;
//  - close discards the screen and all it holds; the next use loads it afresh.
// When no screen is loaded any more, noScreenLoaded() is emitted and the program ends.
class Screens : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<Screen *(Screens &)>;

    explicit Screens(ScreenServices services, QObject *parent = nullptr);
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

    const ScreenServices &services() const { return m_services; }
    const QString &appFolder() const { return m_services.appFolder; }

    // The program-wide sound player, created on first use.
    MP3Player &player();

Q_SIGNALS:
    void noScreenLoaded();

private:
    Screen *load(ScreenId id, bool aboutToShow);

    static constexpr int ScreenCount = 3;
    ScreenServices m_services;
    std::array<Factory, ScreenCount> m_factories;
    std::array<Screen *, ScreenCount> m_screens{};
    std::array<bool, ScreenCount> m_centred{};
    std::unique_ptr<MediaCommandSink> m_mediaSink;
    std::unique_ptr<MP3Player> m_player;
};
