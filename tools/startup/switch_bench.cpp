// Screen-switch benchmark, run by hand under an X server (Xvfb): the time from a click on
// Play Game to the painted game screen, and from Play again to the next word painted,
// each against the floor of showing a new top-level window of the game screen's size
// with one ready-made background picture, in the same program and alternating with it.
//
//   zorbel-switch-bench [--pairs N] [--press-ms MS] APP_FOLDER
//
// APP_FOLDER holds ResourceFiles (the build folder). Sound goes to SDL's dummy driver.
// Each Play Game is a click: the mouse button goes down on the button, stays down for
// --press-ms (100 by default, a quick click), and the time runs from its release.

#include "BenchTrace.h"
#include "DataLocations.h"
#include "Elements.h"
#include "Program.h"
#include "SystemMediaSink.h"
#include "WarmUp.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

class Painted
{
public:
    Painted()
    {
        QObject::connect(&m_watcher, &PaintWatcher::windowPainted, &m_watcher, [this](QWidget *window, qint64 ns) {
            m_window = window;
            m_ns = ns;
        });
    }
    void reset() { m_window = nullptr; }
    // Waits until `window` has been painted; returns the monotonic time of that, or -1.
    qint64 wait(QWidget *window)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_window != window && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return m_window == window ? m_ns : -1;
    }

private:
    PaintWatcher m_watcher;
    QWidget *m_window = nullptr;
    qint64 m_ns = 0;
};

// The floor: a new window holding one ready-made picture, centred like the screens.
QWidget *floorWindow(const QPixmap &background)
{
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Floor"));
    window->setFixedSize(975, 659);
    auto *label = new QLabel(window);
    label->setGeometry(0, 0, 975, 659);
    label->setPixmap(background);
    if (QScreen *desktop = QGuiApplication::primaryScreen())
        window->move(desktop->availableGeometry().center() - QPoint(975 / 2, 659 / 2));
    window->show();
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption pairsOption(QStringLiteral("pairs"), QStringLiteral("Game/floor pairs."),
                                         QStringLiteral("n"), QStringLiteral("15"));
    parser.addOption(pairsOption);
    const QCommandLineOption pressOption(QStringLiteral("press-ms"),
                                         QStringLiteral("How long a click holds the button down."),
                                         QStringLiteral("ms"), QStringLiteral("100"));
    parser.addOption(pressOption);
    parser.addPositionalArgument(QStringLiteral("app-folder"), QStringLiteral("Folder holding ResourceFiles."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    const int pairs = std::max(1, parser.value(pairsOption).toInt());
    const int pressMs = std::max(0, parser.value(pressOption).toInt());

    Painted painted;
    ProgramServices services;
    services.data = DataLocations::single(parser.positionalArguments().first() + QStringLiteral("/ResourceFiles"));
    services.makeMediaSink = [] { return createSystemMediaSink(); };
    services.randomSeed = [] { return quint32(QDateTime::currentMSecsSinceEpoch()); };
    Program program(std::move(services));
    Screens &screens = program.screens();
    WarmUp::installOnFirstPress([&program] { program.prepareFirstWord(); });
    program.start();
    auto *welcome = screens.get<Welcome>(ScreenId::Welcome);
    painted.wait(welcome);

    const QPixmap background = screens.pictures().picture(QString::fromLatin1(Art::GameBackground.name),
                                                          Art::GameBackground.pixels, welcome->devicePixelRatioF());
    std::vector<double> playGame, playAgain, floorFirst, floorNext;
    auto ms = [](qint64 from, qint64 to) { return to < 0 ? 1e9 : (to - from) / 1e6; };

    // The first round is reported on its own; the pairs after it run with warm caches.
    for (int pair = -1; pair < pairs; ++pair) {
        // The button goes down; the click's handler runs when it goes up.
        const QPointF inside(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, inside, welcome->PlayGameButton->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(welcome->PlayGameButton, &press);
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < pressMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, pressMs - int(held.elapsed()));

        painted.reset();
        qint64 start = PaintWatcher::nowNs();
        welcome->PlayGameButton_Click();
        auto *game = screens.get<Zorbel>(ScreenId::Zorbel);
        const double gameFirst = ms(start, painted.wait(game));

        painted.reset();
        start = PaintWatcher::nowNs();
        QWidget *floor1 = floorWindow(background);
        const double floor1Ms = ms(start, painted.wait(floor1));

        painted.reset();
        start = PaintWatcher::nowNs();
        game->PlayAgainButton_Click();
        game = screens.get<Zorbel>(ScreenId::Zorbel);
        const double gameNext = ms(start, painted.wait(game));

        painted.reset();
        start = PaintWatcher::nowNs();
        QWidget *floor2 = floorWindow(background);
        floor1->hide();
        const double floor2Ms = ms(start, painted.wait(floor2));

        delete floor1;
        delete floor2;
        painted.reset();
        game->ExitButton_Click();
        painted.wait(welcome);
        if (pair < 0) {
            // The first switch of the run draws pictures that later ones reuse.
            std::printf(
                "first switch of this run: play game %.2f ms, floor %.2f ms; play again %.2f ms, floor %.2f ms\n",
                gameFirst, floor1Ms, gameNext, floor2Ms);
            continue;
        }
        playGame.push_back(gameFirst);
        floorFirst.push_back(floor1Ms);
        playAgain.push_back(gameNext);
        floorNext.push_back(floor2Ms);
        std::fprintf(stderr, "pair %2d: play game %7.2f ms, floor %6.2f ms; play again %7.2f ms, floor %6.2f ms\n",
                     pair + 1, gameFirst, floor1Ms, gameNext, floor2Ms);
    }

    auto ratios = [](const std::vector<double> &game, const std::vector<double> &floor) {
        std::vector<double> r;
        for (size_t i = 0; i < game.size(); ++i)
            r.push_back(game[i] / floor[i]);
        return median(r);
    };
    std::printf("%-34s %10s %10s %12s\n", "switch (median of pairs)", "game ms", "floor ms", "median ratio");
    std::printf("%-34s %10.2f %10.2f %12.2f\n", "Play Game -> game screen painted", median(playGame),
                median(floorFirst), ratios(playGame, floorFirst));
    std::printf("%-34s %10.2f %10.2f %12.2f\n", "Play again -> next word painted", median(playAgain), median(floorNext),
                ratios(playAgain, floorNext));
    screens.close(ScreenId::Welcome);
    screens.close(ScreenId::Zorbel);
    screens.close(ScreenId::MainMenu);
    return 0;
}
