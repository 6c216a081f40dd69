#pragma once

#include "app/Elements.h"
#include "app/ScreenRegistration.h"
#include "app/Screens.h"
#include "app/Welcome.h"
#include "game/PlacementTable.h"
#include "game/TileElement.h"
#include "game/TwipsPlace.h"
#include "game/Zorbel.h"
#include "resources/Twips.h"
#include "services/MediaCommandSink.h"
#include "testsupport/Fixture.h"

#include <QLabel>
#include <QPointingDevice>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Helpers shared by the game screen tests: a recording sound sink, a temporary
// installation with the three screens, and drags sent through the window.

class RecordingSink : public MediaCommandSink
{
public:
    explicit RecordingSink(std::shared_ptr<QStringList> log)
        : m_log(std::move(log))
    {
    }
    int send(const QString &command) override
    {
        m_log->append(command);
        return 0;
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// A temporary installation, the three screens with a recording sound sink, fixed seeds
// and a short round-end wait, started as the program starts.
struct Session
{
    explicit Session(const std::function<void(const Fixture &)> &prepare, quint32 firstSeed = 1,
                     int roundEndIntervalMs = 20)
    {
        prepare(fixture);
        *seed = firstSeed;
        ScreenServices services;
        services.data = fixture.locations();
        services.makeMediaSink = [log = commands] { return std::make_unique<RecordingSink>(log); };
        services.randomSeed = [seed = seed] { return (*seed)++; };
        services.roundEndIntervalMs = roundEndIntervalMs;
        screens = std::make_unique<Screens>(std::move(services));
        registerScreens(*screens);
        screens->show(ScreenId::Welcome);
    }

    Zorbel *play()
    {
        screens->get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
        auto *zorbel = screens->get<Zorbel>(ScreenId::Zorbel);
        if (!QTest::qWaitForWindowExposed(zorbel))
            qWarning("game screen not exposed");
        return zorbel;
    }

    int count(const QString &command) const { return int(commands->count(command)); }
    QString openCommand(const QString &relative) const
    {
        return QStringLiteral("open \"%1%2\" alias MP3Player").arg(fixture.appFolder(), relative);
    }

    Fixture fixture;
    // The next seed handed out: each reseed takes one.
    std::shared_ptr<quint32> seed = std::make_shared<quint32>(1);
    std::shared_ptr<QStringList> commands = std::make_shared<QStringList>();
    std::unique_ptr<Screens> screens;
};

// One family holding the given recordings, chosen, every Dolch grade off.
inline std::function<void(const Fixture &)> oneFamily(const QStringList &recordings)
{
    return [recordings](const Fixture &fixture) {
        fixture.addRecordings(QStringLiteral("at family"), recordings);
        fixture.writeFamilies("at family\r\n");
        fixture.writeSaved("at family\r\n");
        fixture.writeDolch("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
    };
}

inline QPoint centre(const QWidget *element)
{
    return element->mapTo(element->window(), element->rect().center());
}

// Presses a tile, moves the pointer to the target in small steps, as a hand does, and
// releases it there, all through the window so that Qt's mouse grab routes the events.
inline void drag(Zorbel *zorbel, int tile, QPoint target)
{
    QWindow *window = zorbel->windowHandle();
    const QPoint start = centre(zorbel->imgLetter[tile]);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    constexpr int Steps = 20;
    for (int step = 1; step <= Steps; ++step)
        QTest::mouseMove(window, start + (target - start) * step / Steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, target);
}

inline void dropOnSlot(Zorbel *zorbel, int tile, int slot)
{
    drag(zorbel, tile, centre(zorbel->lblWordLetter[slot]));
}

inline int tileOf(char letter)
{
    return letter - 'a';
}

