#include "Program.h"

#include "DataPaths.h"
#include "MainMenu.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QGuiApplication>

Program::Program(ProgramServices services)
    : m_services(std::move(services))
    , m_lists(m_services.data)
    , m_sounds(m_services.data.recordingRoots(), m_services.data.shipped(DataPaths::CorrectSound),
               m_services.data.shipped(DataPaths::ApplauseSound), m_recordings, m_services.makeMediaSink)
{
    registerScreens();
}

void Program::start()
{
    m_screens.show(ScreenId::Welcome);
}

void Program::prepareFirstWord()
{
    const qreal ratio = qApp->devicePixelRatio();
    QList<PictureCache::Request> requests;
    for (const Artwork &picture : Zorbel::Pictures)
        requests.append({QString::fromLatin1(picture.name), picture.pixels, ratio});
    m_screens.pictures().prefetch(requests);
    // While the worker reads the pictures: the recordings' tree walk, the letter tiles and
    // the sound device.
    m_recordings.prepare(m_services.data.recordingRoots());
    Zorbel::tilePictures(m_screens, QGuiApplication::palette(), ratio);
    Zorbel::prepareLettering(m_screens, ratio);
    m_sounds.prepare();
}

void Program::registerScreens()
{
    m_screens.setFactory(ScreenId::Welcome, [](Screens &screens) { return new Welcome(screens); });
    m_screens.setFactory(ScreenId::MainMenu, [this](Screens &screens) { return new MainMenu(screens, m_lists); });
    m_screens.setFactory(ScreenId::Zorbel, [this](Screens &screens) {
        ZorbelSetup setup;
        setup.wordPool = [this] { return m_lists.TotalFileNamesList; };
        setup.randomSeed = m_services.randomSeed;
        setup.roundEndIntervalMs = m_services.roundEndIntervalMs;
        auto *zorbel = new Zorbel(screens, std::move(setup));
        GameSounds *sounds = &m_sounds;
        QObject::connect(zorbel, &Zorbel::wordStarted, zorbel,
                         [sounds](const QString &file) { sounds->wordStarted(file); });
        QObject::connect(zorbel, &Zorbel::wordAgainRequested, zorbel, [sounds] { sounds->wordAgainRequested(); });
        QObject::connect(zorbel, &Zorbel::letterRight, zorbel, [sounds] { sounds->letterRight(); });
        QObject::connect(zorbel, &Zorbel::wordWon, zorbel, [sounds] { sounds->wordWon(); });
        return zorbel;
    });
}
