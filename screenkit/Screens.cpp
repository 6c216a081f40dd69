/*
 * Keeps one slot per key number, holding the factory, the built screen or null, and whether it has
 * been centred yet. load() builds a screen only when its slot is empty and runs its load step
 * once. show, hide and close work on that slot, and close empties it so the next use builds
 * afresh. A close that leaves every slot empty emits noScreenLoaded.
 */
#include "Screens.h"

#include "Elements.h"
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

Screens::Screens(QObject *parent)
    : QObject(parent)
{
}

Screens::~Screens()
{
    // Screens still loaded go with the registry; a closed one was already set to null.
    for (Entry &entry : m_entries) {
        delete entry.screen;
        entry.screen = nullptr;
    }
}

void Screens::setFactory(ScreenKey key, Factory factory)
{
    Q_ASSERT(key.index() >= 0);
    // Keys may be registered in any order: key 3 first grows the vector to four slots, the first
    // three without a factory until set.
    if (key.index() >= int(m_entries.size()))
        m_entries.resize(key.index() + 1);
    m_entries[key.index()].factory = std::move(factory);
}

Screens::Entry *Screens::entry(ScreenKey key)
{
    const int i = key.index();
    if (i < 0 || i >= int(m_entries.size()) || !m_entries[i].factory)
        return nullptr;
    return &m_entries[i];
}

const Screens::Entry *Screens::entry(ScreenKey key) const
{
    return const_cast<Screens *>(this)->entry(key);
}

Screen *Screens::screen(ScreenKey key)
{
    return load(key, false);
}

Screen *Screens::load(ScreenKey key, bool aboutToShow)
{
    Entry *slot = entry(key);
    Q_ASSERT(slot);
    if (!slot)
        return nullptr;
    if (!slot->screen) {
        Screen *screen = slot->factory(*this);
        slot->screen = screen;
        // A rebuilt screen is centred again at its next showing.
        slot->centred = false;
        // A screen built to be shown has its pictures read while its load step runs.
        if (aboutToShow)
            Elements::prefetchPictures(screen, m_pictures);
        // The slot is filled before the load step, so a step that asks the registry for its own
        // key gets this screen instead of building a second.
        screen->Form_Load();
    }
    return slot->screen;
}

bool Screens::isLoaded(ScreenKey key) const
{
    const Entry *slot = entry(key);
    return slot && slot->screen;
}

bool Screens::isVisible(ScreenKey key) const
{
    const Entry *slot = entry(key);
    return slot && slot->screen && slot->screen->isVisible();
}

void Screens::show(ScreenKey key)
{
    Screen *window = load(key, true);
    if (!window)
        return;
    Entry *slot = entry(key);
    if (!slot->centred) {
        // Centre at the first showing ourselves: not every window manager does it.
        if (QScreen *desktop = QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            // Puts the window's top-left half its size back from the centre of the usable desktop
            // area.
            window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
        }
        slot->centred = true;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Screens::hide(ScreenKey key)
{
    if (const Entry *slot = entry(key); slot && slot->screen)
        slot->screen->hide();
}

void Screens::close(ScreenKey key)
{
    Entry *slot = entry(key);
    if (!slot || !slot->screen)
        return;
    slot->screen->Form_Unload();
    slot->screen->hide();
    // A screen may be closed from one of its own handlers (its exit button), so the
    // widget is deleted once that handler has returned.
    slot->screen->deleteLater();
    // Cleared at once, so isLoaded is false and the next use builds a new screen while the old
    // widget waits for deletion.
    slot->screen = nullptr;

    for (const Entry &loaded : m_entries) {
        if (loaded.screen)
            return;
    }
    Q_EMIT noScreenLoaded();
}
