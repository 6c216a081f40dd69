/*
 * Times when shown top-level windows first reach the display, for the benchmarks. PaintWatcher
 * filters every event of the application. A Show flags the window, and the first Paint after it
 * clears the flag and starts a zero timer. That timer syncs with the display server and then emits
 * windowPainted with a monotonic time. installFromEnvironment turns that signal into "painted"
 * lines, and mark adds "mark" lines to the same file.
 */
#include "BenchTrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <time.h>

namespace {

// A dynamic property that lives from a window's Show to its first Paint, so each showing is
// reported once.
const char ShownProperty[] = "_zorbel_bench_unpainted";

} // namespace

PaintWatcher::PaintWatcher(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

qint64 PaintWatcher::nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 seconds and 5 nanoseconds give 2000000005.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool PaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        widget->setProperty(ShownProperty, true);
    } else if (event->type() == QEvent::Paint && widget->property(ShownProperty).toBool()) {
        // An invalid QVariant removes the property, so later repaints go unreported until the
        // window is shown again.
        widget->setProperty(ShownProperty, QVariant());
        // The paint event comes before the children are drawn and the backing store is
        // flushed; a zero timer runs once that pass is over.
        QPointer<QWidget> window(widget);
        QTimer::singleShot(0, this, [this, window] {
            QGuiApplication::sync();
            // The window may be destroyed before the timer runs; the QPointer is then null and
            // nothing is emitted.
            if (window)
                Q_EMIT windowPainted(window, nowNs());
        });
    }
    return false;
}

namespace BenchTrace {

namespace {

QString &tracePath()
{
    // Read once, on the first mark; a later change to the environment is not seen.
    static QString path = qEnvironmentVariable("ZORBEL_BENCH_TRACE");
    return path;
}

} // namespace

void mark(const char *what)
{
    const QString &path = tracePath();
    if (path.isEmpty())
        return;
    const qint64 ns = PaintWatcher::nowNs();
    QFile file(path);
    // The file is opened for appending on each mark and closed at once, so mark lines and painted
    // lines land in the order they happen. A failed open drops the line without notice.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write("mark " + QByteArray::number(ns) + ' ' + what + '\n');
}

void installFromEnvironment()
{
    const QString path = qEnvironmentVariable("ZORBEL_BENCH_TRACE");
    if (path.isEmpty())
        return;
    auto *watcher = new PaintWatcher(QCoreApplication::instance());
    QObject::connect(watcher, &PaintWatcher::windowPainted, watcher, [path](QWidget *window, qint64 ns) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(QStringLiteral("painted %1 %2 %3 %4\n")
                           .arg(ns)
                           .arg(window->geometry().center().x())
                           .arg(window->geometry().center().y())
                           .arg(window->windowTitle())
                           .toUtf8());
    });
}

} // namespace BenchTrace
