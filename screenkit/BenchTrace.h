#pragma once

#include <QObject>

class QWidget;

// Tells when a top-level window has been painted and its picture has reached the window
// system: after the window's paint event the backing store is flushed in the same pass,
// and a round trip to the display server afterwards makes sure the server has drawn it.
// Used by the start-up and screen-switch benchmarks; the program itself never creates one
// unless ZORBEL_BENCH_TRACE names a file (see installFromEnvironment).
class PaintWatcher : public QObject
{
    Q_OBJECT
public:
    explicit PaintWatcher(QObject *parent = nullptr);

    // Nanoseconds on the monotonic clock, the same clock other processes read.
    static qint64 nowNs();

Q_SIGNALS:
    // A top-level window's first paint after it was shown has reached the display server.
    void windowPainted(QWidget *window, qint64 nanoseconds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace BenchTrace {

// When the environment variable ZORBEL_BENCH_TRACE names a file, appends one line
// "painted <ns> <centre x> <centre y> <window title>" to it each time a shown top-level window has been painted.
// Does nothing (and costs nothing after start) when the variable is not set.
void installFromEnvironment();

// With ZORBEL_BENCH_TRACE set, appends "mark <ns> <what>" to the file: the start-up
// benchmark prints the median time of each mark after launch. Costs one test of a flag
// when the variable is not set.
void mark(const char *what);

} // namespace BenchTrace
