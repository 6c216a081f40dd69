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
    for (Screen *&screen : m_screens) {
        delete screen;
        screen = nullptr;
    }
}

void Screens::setFactory(ScreenId id, Factory factory)
{
    m_factories[int(id)] = std::move(factory);
}

Screen *Screens::screen(ScreenId id)
{
    return load(id, false);
}

Screen *Screens::load(ScreenId id, bool aboutToShow)
{
    const int i = int(id);
    if (!m_screens[i]) {
        Q_ASSERT(m_factories[i]);
        Screen *screen = m_factories[i](*this);
        m_screens[i] = screen;
        m_centred[i] = false;
        // A screen built to be shown has its pictures read while its load step runs.
        if (aboutToShow)
            Elements::prefetchPictures(screen, m_pictures);
        screen->Form_Load();
    }
    return m_screens[i];
}

bool Screens::isLoaded(ScreenId id) const
{
    return m_screens[int(id)] != nullptr;
}

bool Screens::isVisible(ScreenId id) const
{
    const Screen *screen = m_screens[int(id)];
    return screen && screen->isVisible();
}

void Screens::show(ScreenId id)
{
    Screen *window = load(id, true);
    const int i = int(id);
    if (!m_centred[i]) {
        // Centre at the first showing ourselves: not every window manager does it.
        if (QScreen *desktop = QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
        }
        m_centred[i] = true;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Screens::hide(ScreenId id)
{
    if (Screen *screen = m_screens[int(id)])
        screen->hide();
}

void Screens::close(ScreenId id)
{
    Screen *&screen = m_screens[int(id)];
    if (!screen)
        return;
    screen->Form_Unload();
    screen->hide();
    // A screen may be closed from one of its own handlers (its exit button), so the
    // widget is deleted once that handler has returned.
    screen->deleteLater();
    screen = nullptr;

    for (const Screen *loaded : m_screens) {
        if (loaded)
            return;
    }
    Q_EMIT noScreenLoaded();
}
