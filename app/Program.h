#pragma once

#include "DataLocations.h"
#include "GameSettings.h"
#include "GameSounds.h"
#include "LearningRecord.h"
#include "ListSelection.h"
#include "RecordingLookup.h"
#include "RoundRecording.h"
#include "Screen.h"
#include "ScreenId.h"
#include "Screens.h"
#include "SingleInstance.h"
#include "VoiceTools.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FamilyPage;
class FamilyWatcher;
class GrownUpsWindow;
class MediaCommandSink;

// What the program gets from outside: where the data lies, how sound is made, where random
// seeds come from and how long the game screen waits before its star panel. main() fills
// it with the real things; tests pass a temporary folder, a recording sink, fixed seeds and
// a long wait whose tick they drive themselves.
struct ProgramServices
{
    // Where the shipped data and the user's choices lie.
    DataLocations data;
    GameSounds::SinkFactory makeMediaSink;
    // Told of every sound the game plays (tests watch the game through it); may be empty.
    GameSounds::PlayObserver soundPlayed;
    // A seed for every reseed of the random generator; the program seeds from the clock.
    std::function<quint32()> randomSeed;
    // Interval of the game screen's round-end timer, in milliseconds.
    int roundEndIntervalMs = 1000;
    // Finds the voice and encoder that record an adult's own word family; asked when the
    // Grown-ups window is first opened, not at start.
    std::function<VoiceTools()> findVoice = [] { return VoiceTools{}; };
    // The game's settings files, which the Grown-ups window's Settings page writes.
    GameSettings settings;
    // Tap to place and say each letter, read at every word; unset, from settings.
    std::function<bool()> tapToPlace;
    std::function<bool()> sayLetters;
    // How long a letter's name waits for the chime before it.
    int letterNameDelayMs = GameSounds::ChimeMs;
};

// The running game: the three screens over the list selection (whose word pool the game
// screen draws from), the recording lookup and the sounds. Each screen is registered here,
// the game screen's events are wired to the sounds, and every screen change is made here,
// from one table, in answer to what the screens ask for.
class Program
{
public:
    // One step of a screen change.
    enum class Action {
        Load, // loaded if needed, not shown
        Show, // loaded if needed, then made visible
        Hide,
        Close,
    };
    struct Step
    {
        Action action;
        ScreenId screen;
    };
    // What happens when a screen asks for something: the steps, in order. A change with
    // no intent is made from inside the screen's load step.
    // How many children the learning record names, for the changes that depend on it.
    enum class Players {
        Any,
        FewerThanTwo,
        TwoOrMore,
    };
    struct ScreenChange
    {
        ScreenId from;
        std::optional<ScreenIntent> intent;
        QList<Step> steps;
        Players players = Players::Any;
    };
    // Every screen change of the program; no screen shows, hides or closes another.
    static const QList<ScreenChange> &screenChanges();

    explicit Program(ProgramServices services);
    ~Program();

    // Shows the start screen, whose load step loads the list screen hidden.
    void start();

    // Gets ready for the first word while the person's first click is still held: starts
    // reading the game screen's pictures on the cache's worker, walks the recordings'
    // tree, draws the letter tiles (which loads the game font) and the screen's lettering,
    // and starts the sound device.
    void prepareFirstWord();

    // Opens the Grown-ups window (built on first use) over the screens, which it leaves
    // as they are.
    void openGrownUps();
    // Opens the Grown-ups window on the Word families page, ready to make a new family.
    void openNewFamily();
    // The Grown-ups window, or null before it is first opened.
    GrownUpsWindow *grownUps() const { return m_grownUps.get(); }

    // Carries out what a later start of the game asked for: brings the game's windows to
    // the front, opens the Grown-ups window (on its Word families page for a new family)
    // and shows a word family file for import.
    void takeRequest(const SingleInstance::Request &request);

    // Reads the word families again after a change from elsewhere and shows them on the
    // list screen, the adult's unsaved picks kept; select is picked as a click would pick
    // it. The game screen keeps its word: it copies the pool only when it loads.
    void refreshFamilies(const QString &select = {});
    // Watches the families on disk and refreshes them when they change (off until called).
    FamilyWatcher &watchFamilies();

    Screens &screens() { return m_screens; }
    ListSelection &lists() { return m_lists; }
    RoundRecording &recording() { return m_recording; }

private:
    void registerScreens();
    void registerScreen(ScreenId id, std::function<Screen *(Screens &)> make);
    // Makes the change the table holds for this screen and intent; one it does not hold
    // changes nothing.
    void carryOut(ScreenId from, std::optional<ScreenIntent> intent);
    // Reads the named children from the learning record (only read: a record that cannot
    // be read names none).
    void readChildren();
    // Words from now on are this child's, or, with none, the player the record gives.
    void playAs(const std::optional<Child> &child);
    // The adult changed the children: the player's setting follows, and a forgotten
    // player's next words go to the player the record gives.
    void childrenChanged();

    ProgramServices m_services;
    RecordingIndex m_recordings;
    ListSelection m_lists;
    GameSounds m_sounds;
    // Every word played, kept in the learning record; outlives the screens it follows.
    RoundRecording m_recording;
    // The named children as last read, and the one playing (none: the record decides).
    QList<Child> m_children;
    std::optional<Child> m_player;
    // Declared last, so the screens and the adult's window go before what they use.
    Screens m_screens;
    std::unique_ptr<MediaCommandSink> m_grownUpsSink;
    std::unique_ptr<GrownUpsWindow> m_grownUps;
    std::unique_ptr<FamilyWatcher> m_familyWatcher;
    FamilyPage *m_familyPage = nullptr;
    int m_familyPageIndex = 0;
};
