/*
 * Builds the program under test over a fixture folder and wires its services to test state: a
 * command log, a list of plays, a seed counter and two optional overrides. Each is held by a
 * shared pointer, so the lambdas and the test see the same values. Helpers then start the program,
 * open the game screen, count sounds and prepare fixture folders. Others drive the mouse through
 * window handles, so events reach widgets the way real input does.
 */
#include "TestProgram.h"

#include "RecordingSink.h"
#include "TileElement.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QTest>

#include <algorithm>

TestProgram::TestProgram(const std::function<void(const Fixture &)> &prepare, quint32 firstSeed, int roundEndIntervalMs)
{
    // The fixture is prepared before its locations and its settings files are read below.
    prepare(fixture);
    *seed = firstSeed;
    ProgramServices services;
    services.data = fixture.locations();
    // The modules of the game built beside it.
    services.data.moduleFolder = QStringLiteral(ZORBEL_MODULE_DIR);
    services.makeMediaSink = [log = commands] { return std::make_unique<RecordingSink>(log); };
    services.soundPlayed = [plays = plays](const GameSounds::Played &played) { plays->append(played); };
    // Post-increment: with firstSeed 5, the first reseed gets 5 and the next gets 6.
    services.randomSeed = [seed = seed] { return (*seed)++; };
    services.roundEndIntervalMs = roundEndIntervalMs;
    services.settings = GameSettings(settingsFile(), {fixture.path(QLatin1String(DefaultSettingsFile))});
    // The override is read at each call, so a test may set or clear it between words. An unset
    // value falls back to the settings object captured here.
    services.tapToPlace = [tap = tapToPlace, settings = services.settings] {
        return tap->value_or(settings.tapToPlace());
    };
    services.sayLetters = [say = sayLetters, settings = services.settings] {
        return say->value_or(settings.sayLetters());
    };
    services.letterNameDelayMs = 0;
    program = std::make_unique<Program>(std::move(services));
}

namespace {

// Fails the running test, without ending it, when the screen is not on show: whatever the
// test checks next would be checked on a screen nobody sees.
void requireShown(QWidget *screen, const char *what, const char *file, int line)
{
    if (!QTest::qWaitForWindowExposed(screen))
        QTest::qFail(what, file, line);
}

} // namespace

void TestProgram::start()
{
    program->start();
    requireShown(screens().get<Welcome>(ScreenId::Welcome), "the start screen never showed", __FILE__, __LINE__);
}

Zorbel *TestProgram::play()
{
    // A program that is not yet started is started first, so the start screen exists to be
    // clicked.
    if (!screens().isLoaded(ScreenId::Welcome))
        start();
    screens().get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
    auto *zorbel = screens().get<Zorbel>(ScreenId::Zorbel);
    requireShown(zorbel, "the game screen never showed", __FILE__, __LINE__);
    return zorbel;
}

QString TestProgram::openCommand(const QString &relative) const
{
    return QStringLiteral("open \"%1%2\" alias MP3Player").arg(fixture.appFolder(), relative);
}

int TestProgram::played(GameSounds::Sound sound, const QString &relative) const
{
    // An empty relative leaves file empty, so every play of the sound counts, whatever its file.
    const QString file = relative.isEmpty() ? QString() : fixture.appFolder() + relative;
    return int(std::count_if(plays->cbegin(), plays->cend(), [&](const GameSounds::Played &played) {
        return played.sound == sound && (file.isEmpty() || played.file == file);
    }));
}

GameSounds::Played TestProgram::playOf(GameSounds::Sound sound, const QString &relative) const
{
    return {sound, fixture.appFolder() + relative};
}

std::function<void(const Fixture &)> smallLibrary(const QByteArray &saved, const QByteArray &dolch)
{
    return [saved, dolch](const Fixture &fixture) {
        fixture.writeSmallLibrary();
        // Empty texts leave the saved picks and grade states as writeSmallLibrary wrote them.
        if (!saved.isEmpty())
            fixture.writeSaved(saved);
        if (!dolch.isEmpty())
            fixture.writeDolch(dolch);
    };
}

std::function<void(const Fixture &)> oneFamily(const QStringList &recordings)
{
    return [recordings](const Fixture &fixture) {
        fixture.addRecordings(QStringLiteral("at family"), recordings);
        fixture.writeFamilies("at family\r\n");
        fixture.writeSaved("at family\r\n");
        fixture.writeDolch("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
    };
}

QPoint centre(const QWidget *element)
{
    // Gives window coordinates, because clicks and drags are sent to the window handle, not to the
    // widget.
    return element->mapTo(element->window(), element->rect().center());
}

void click(QWidget *element)
{
    if (!element->isVisible())
        QTest::qFail("the element clicked is not visible", __FILE__, __LINE__);
    QWidget *window = element->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre(element));
}

void drag(Zorbel *zorbel, int tile, QPoint target)
{
    QWindow *window = zorbel->windowHandle();
    const QPoint start = centre(zorbel->imgLetter[tile]);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    constexpr int Steps = 20;
    // Multiplying before dividing keeps the steps even: from (0,0) to (100,40), step 1 is (5,2)
    // and step 20 lands exactly on the target.
    for (int step = 1; step <= Steps; ++step)
        QTest::mouseMove(window, start + (target - start) * step / Steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, target);
}

void dropOnSlot(Zorbel *zorbel, int tile, int slot)
{
    drag(zorbel, tile, centre(zorbel->lblWordLetter[slot]));
}
