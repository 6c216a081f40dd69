#include "Program.h"

#include "ChildrenPage.h"
#include "DataPaths.h"
#include "FamilyImportDialog.h"
#include "FamilyPage.h"
#include "FamilyWatcher.h"
#include "GrownUpsWindow.h"
#include "MainMenu.h"
#include "MediaCommandSink.h"
#include "ProgressModule.h"
#include "SettingsPage.h"
#include "Welcome.h"
#include "WhoIsPlaying.h"
#include "Zorbel.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

QStringList familyFolders(const ListSelection &lists)
{
    QStringList folders;
    for (const ListSelection::FamilyEntry &entry : std::as_const(lists.UsingList))
        folders.append(entry.folder);
    return folders;
}

} // namespace

Program::Program(ProgramServices services)
    : m_services(std::move(services))
    , m_lists(m_services.data)
    , m_sounds(m_services.data.recordingRoots(), m_services.data.shipped(DataPaths::CorrectSound),
               m_services.data.shipped(DataPaths::ApplauseSound), m_recordings, m_services.makeMediaSink,
               m_services.data.shippedFolder)
    , m_recording(m_services.data.userFolder, [this](const QString &fileName) {
        return m_recordings.find(m_services.data.recordingRoots(), fileName).value_or(QString());
    })
{
    m_sounds.setPlayObserver(m_services.soundPlayed);
    m_sounds.setLetterNameDelay(m_services.letterNameDelayMs);
    registerScreens();
}

Program::~Program() = default;

void Program::start()
{
    m_screens.show(ScreenId::Welcome);
}

void Program::refreshFamilies(const QString &select)
{
    if (m_screens.isLoaded(ScreenId::MainMenu))
        m_screens.get<MainMenu>(ScreenId::MainMenu)->refreshFamilies(select);
    else
        m_lists.refreshFamilies(select);
    if (m_familyWatcher)
        m_familyWatcher->rearm(familyFolders(m_lists));
    if (m_familyPage)
        m_familyPage->refresh(m_familyPage->selectedFamily());
}

void Program::takeRequest(const SingleInstance::Request &request)
{
    const auto toFront = [](QWidget *window) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    };
    // The start screen lies under the others; the last raised is on top.
    for (const ScreenId id : {ScreenId::Welcome, ScreenId::MainMenu, ScreenId::Zorbel}) {
        if (m_screens.isVisible(id))
            toFront(m_screens.screen(id));
    }
    if (request.grownUps || request.newFamily || (m_grownUps && m_grownUps->isVisible()))
        openGrownUps();
    if (request.newFamily)
        openNewFamily();
    if (!request.importFile.isEmpty()) {
        auto *dialog = new FamilyImportDialog(m_services.data, request.importFile);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &FamilyImportDialog::familyAdded, dialog,
                         [this](const QString &name) { refreshFamilies(name); });
        toFront(dialog);
    }
}

FamilyWatcher &Program::watchFamilies()
{
    if (!m_familyWatcher) {
        m_familyWatcher = std::make_unique<FamilyWatcher>(m_services.data);
        QObject::connect(m_familyWatcher.get(), &FamilyWatcher::familiesChanged, m_familyWatcher.get(),
                         [this] { refreshFamilies(); });
        m_familyWatcher->rearm(familyFolders(m_lists));
    }
    return *m_familyWatcher;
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

const QList<Program::ScreenChange> &Program::screenChanges()
{
    using enum Action;
    static const QList<ScreenChange> table{
        // At program start, inside the start screen's load step: the list screen is
        // loaded without being mapped (no window flashes up) and stays hidden, so that the
        // word pool is built before the start screen is seen.
        {ScreenId::Welcome, std::nullopt, {{Load, ScreenId::MainMenu}, {Hide, ScreenId::MainMenu}}},
        // Inside the list screen's load step, before the pool is listed: the game screen
        // copies the pool only when it loads, so an open one is closed (none is open then).
        {ScreenId::MainMenu, std::nullopt, {{Close, ScreenId::Zorbel}}},
        // Play Game: straight to the game for one child or none; with two or more, the
        // child first says who plays.
        {ScreenId::Welcome,
         ScreenIntent::Play,
         {{Show, ScreenId::Zorbel}, {Hide, ScreenId::Welcome}},
         Players::FewerThanTwo},
        {ScreenId::Welcome,
         ScreenIntent::Play,
         {{Show, ScreenId::WhoIsPlaying}, {Hide, ScreenId::Welcome}},
         Players::TwoOrMore},
        // The start screen stays visible behind the list screen.
        {ScreenId::Welcome, ScreenIntent::Edit, {{Show, ScreenId::MainMenu}}},
        {ScreenId::Welcome,
         ScreenIntent::Exit,
         {{Close, ScreenId::Welcome}, {Close, ScreenId::Zorbel}, {Close, ScreenId::MainMenu}}},
        {ScreenId::MainMenu, ScreenIntent::GoBack, {{Hide, ScreenId::MainMenu}}},
        {ScreenId::MainMenu, ScreenIntent::Play, {{Hide, ScreenId::MainMenu}, {Show, ScreenId::Zorbel}}},
        {ScreenId::Zorbel, ScreenIntent::Exit, {{Close, ScreenId::Zorbel}, {Show, ScreenId::Welcome}}},
        // The next word starts on a fresh game screen.
        {ScreenId::Zorbel, ScreenIntent::PlayAgain, {{Close, ScreenId::Zorbel}, {Show, ScreenId::Zorbel}}},
        // A child was chosen (the program has taken note of whom); the screen is built
        // afresh at the next Play Game, from the children as they are then.
        {ScreenId::WhoIsPlaying, ScreenIntent::Play, {{Show, ScreenId::Zorbel}, {Close, ScreenId::WhoIsPlaying}}},
        {ScreenId::WhoIsPlaying, ScreenIntent::GoBack, {{Show, ScreenId::Welcome}, {Close, ScreenId::WhoIsPlaying}}},
    };
    return table;
}

void Program::openGrownUps()
{
    if (!m_grownUps) {
        m_grownUps = std::make_unique<GrownUpsWindow>(m_screens.gameFont());
        m_grownUpsSink = m_services.makeMediaSink();
        m_familyPage = new FamilyPage(m_services.data, m_services.findVoice(), *m_grownUpsSink, m_screens.gameFont());
        m_familyPageIndex = m_grownUps->addPage(QStringLiteral("Word families"), m_familyPage);
        // The list screen shows a family added, changed or deleted here at once, the one
        // added or changed picked as a click would pick it.
        QObject::connect(m_familyPage, &FamilyPage::familyChanged, m_familyPage,
                         [this](const QString &name) { refreshFamilies(name); });
        QObject::connect(m_familyPage, &FamilyPage::familyRemoved, m_familyPage, [this] { refreshFamilies(); });
        m_grownUps->addPage(QStringLiteral("Settings"), new SettingsPage(m_services.settings, m_screens.gameFont()));
        auto *children = new ChildrenPage(m_services.data.userFolder, m_screens.pictures(), m_screens.gameFont());
        QObject::connect(children, &ChildrenPage::childrenChanged, children, [this] { childrenChanged(); });
        m_grownUps->addPage(QStringLiteral("Children"), children);
        m_grownUps->addPage(QStringLiteral("Progress"),
                            ProgressModule::createPage(m_services.data.moduleFolder, m_services.data.userFolder,
                                                       [this] { return m_recording.notice(); }));
    }
    m_grownUps->show();
    m_grownUps->raise();
    m_grownUps->activateWindow();
}

void Program::openNewFamily()
{
    openGrownUps();
    m_grownUps->setCurrentIndex(m_familyPageIndex);
    m_familyPage->showMaker();
}

void Program::carryOut(ScreenId from, std::optional<ScreenIntent> intent)
{
    if (intent == ScreenIntent::NewFamily) {
        openNewFamily();
        return;
    }
    // The adult's window is none of the screens and changes none of them.
    if (intent == ScreenIntent::GrownUps) {
        openGrownUps();
        return;
    }
    std::optional<qsizetype> named;
    for (const ScreenChange &change : screenChanges()) {
        if (change.from != from || change.intent != intent)
            continue;
        if (change.players != Players::Any) {
            // Read at each Play Game, so that children the adult named meanwhile count.
            if (!named) {
                readChildren();
                named = m_children.size();
            }
            if ((change.players == Players::TwoOrMore) != (*named >= 2))
                continue;
            // With fewer than two there is nobody to ask: the one child plays, or the
            // unnamed player.
            if (change.players == Players::FewerThanTwo)
                playAs(m_children.isEmpty() ? std::nullopt : std::optional<Child>(m_children.constFirst()));
        }
        for (const Step &step : change.steps) {
            switch (step.action) {
            case Action::Load:
                m_screens.screen(step.screen);
                break;
            case Action::Show:
                m_screens.show(step.screen);
                break;
            case Action::Hide:
                m_screens.hide(step.screen);
                break;
            case Action::Close:
                // The word in progress ends with its screen, so that the next word's
                // choice already sees its box moved.
                if (step.screen == ScreenId::Zorbel && m_screens.isLoaded(ScreenId::Zorbel))
                    m_recording.leaveWord();
                m_screens.close(step.screen);
                break;
            }
        }
        return;
    }
}

void Program::readChildren()
{
    LearningRecord record(m_services.data.userFolder, LearningRecord::Access::ReadOnly);
    m_children = record.children();
}

void Program::playAs(const std::optional<Child> &child)
{
    m_player = child;
    if (!child) {
        m_recording.setPlayer(0, std::nullopt);
        return;
    }
    std::optional<RoundRecording::Boxes> boxes;
    if (child->trickyWords) {
        // One child's boxes: a few hundred rows at most, read once here; each attempt then
        // moves them in memory as the record moves them.
        LearningRecord record(m_services.data.userFolder, LearningRecord::Access::ReadOnly);
        boxes = record.boxes(child->id);
    }
    m_recording.setPlayer(child->id, std::move(boxes));
}

void Program::childrenChanged()
{
    if (!m_player)
        return;
    readChildren();
    const auto same = std::find_if(m_children.cbegin(), m_children.cend(),
                                   [this](const Child &child) { return child.id == m_player->id; });
    if (same == m_children.cend())
        playAs(std::nullopt);
    else if (same->trickyWords != m_player->trickyWords)
        playAs(*same);
    else
        m_player = *same;
}

void Program::registerScreen(ScreenId id, std::function<Screen *(Screens &)> make)
{
    m_screens.setFactory(id, [this, id, make = std::move(make)](Screens &screens) {
        Screen *screen = make(screens);
        QObject::connect(screen, &Screen::intentRaised, screen,
                         [this, id](ScreenIntent intent) { carryOut(id, intent); });
        QObject::connect(screen, &Screen::loadStepReached, screen, [this, id] { carryOut(id, std::nullopt); });
        return screen;
    });
}

void Program::registerScreens()
{
    registerScreen(ScreenId::Welcome, [](Screens &screens) { return new Welcome(screens); });
    registerScreen(ScreenId::MainMenu, [this](Screens &screens) { return new MainMenu(screens, m_lists); });
    registerScreen(ScreenId::Zorbel, [this](Screens &screens) {
        ZorbelSetup setup;
        setup.wordPool = [this] { return m_lists.TotalFileNamesList; };
        setup.randomSeed = m_services.randomSeed;
        setup.roundEndIntervalMs = m_services.roundEndIntervalMs;
        setup.tapToPlace = m_services.tapToPlace;
        if (!setup.tapToPlace)
            setup.tapToPlace = [settings = m_services.settings] { return settings.tapToPlace(); };
        setup.wordPicker = m_recording.wordPicker();
        auto *zorbel = new Zorbel(screens, std::move(setup));
        GameSounds *sounds = &m_sounds;
        QObject::connect(zorbel, &Zorbel::wordStarted, zorbel,
                         [sounds](const QString &file) { sounds->wordStarted(file); });
        QObject::connect(zorbel, &Zorbel::wordAgainRequested, zorbel, [sounds] { sounds->wordAgainRequested(); });
        QObject::connect(zorbel, &Zorbel::letterRight, zorbel, [sounds] { sounds->letterRight(); });
        QObject::connect(zorbel, &Zorbel::wordWon, zorbel, [sounds] { sounds->wordWon(); });
        // Read at every word, so that a change in the Grown-ups window reaches the next one.
        if (m_services.sayLetters ? m_services.sayLetters() : m_services.settings.sayLetters())
            QObject::connect(zorbel, &Zorbel::letterPlaced, zorbel,
                             [sounds](QChar letter, bool chimed) { sounds->letterPlaced(letter, chimed); });
        m_recording.follow(zorbel);
        return zorbel;
    });
    registerScreen(ScreenId::WhoIsPlaying, [this](Screens &screens) {
        auto *screen = new WhoIsPlaying(screens, m_children);
        QObject::connect(screen, &WhoIsPlaying::childChosen, screen, [this](const Child &child) { playAs(child); });
        return screen;
    });
}
