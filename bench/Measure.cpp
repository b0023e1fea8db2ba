/*
 * Times work in milliseconds with QElapsedTimer, takes medians over repeated runs, and prints one
 * fixed-width line per measure, flagged ABOVE GOAL when over. alternatedMedians is the shared
 * core: it warms ours and the floor once untimed, then times them in turn, each after its own
 * untimed setup. measure judges the result by its ratio to the floor, and measureUnder by an
 * absolute bound. processMegabytes reads the process's memory figures for the memory lines.
 */
#include "Measure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdio>

namespace {

// The setup runs before the timer starts, so its cost never enters the result. nsecsElapsed
// divided by 1e6 keeps sub-millisecond precision.
double timedMilliseconds(const std::function<void()> &work, const std::function<void()> &before) {
    if (before)
        before();
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// Sorts its own copy and takes the element at size/2. Of 7 times this is index 3, the true middle;
// of 4 times it is index 2, the upper of the two middle ones. An empty list has no element to
// take, so repeats must be at least 1.
double median(QList<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double medianMilliseconds(const std::function<void()> &work, int repeats, const std::function<void()> &before) {
    QList<double> times;
    for (int i = 0; i < repeats; ++i)
        times << timedMilliseconds(work, before);
    return median(times);
}

void printMeasureHeader() {
    std::printf("%-58s %11s %11s\n", "measure", "vireska", "floor");
}

void printTimeLine(const QString &name, double ours, double floor, double goal) {
    // A floor of zero gives ratio 0, which never exceeds a goal. Example: 3 ms against 2 ms gives
    // 1.50; with goal 1.5 the line is not flagged, since only a ratio strictly above the goal is.
    const double ratio = floor > 0 ? ours / floor : 0.0;
    // Three decimals: the shortest measures take a few microseconds.
    std::printf("%-58s %8.3f ms %8.3f ms  ratio %.2f goal %.1f%s\n", name.toUtf8().constData(), ours, floor, ratio,
                goal, ratio > goal ? "  ABOVE GOAL" : "");
    std::fflush(stdout);
}

void printMemoryLine(const QString &name, double megabytes, double goal, const QString &beside) {
    // The beside text, when given, is shown in parentheses after the goal.
    std::printf("%-58s %8.1f MB goal %.0f%s%s\n", name.toUtf8().constData(), megabytes, goal,
                beside.isEmpty() ? "" : qPrintable(QStringLiteral("  (") + beside + QLatin1Char(')')),
                megabytes > goal ? "  ABOVE GOAL" : "");
    std::fflush(stdout);
}

namespace {

// Runs of ours and of the floor taken in turn, after one untimed warm-up of each: their medians.
std::pair<double, double> alternatedMedians(const std::function<void()> &ours, const std::function<void()> &floor,
                                            int repeats, const std::function<void()> &before,
                                            const std::function<void()> &floorBefore) {
    // The warm-up runs each side once with its setup, so the one-time costs of a first run fall
    // outside the medians.
    if (before)
        before();
    ours();
    if (floorBefore)
        floorBefore();
    floor();
    // Alternated run by run, so that a busy moment of the machine falls on both sides alike.
    QList<double> ourTimes, floorTimes;
    for (int i = 0; i < repeats; ++i) {
        ourTimes << timedMilliseconds(ours, before);
        floorTimes << timedMilliseconds(floor, floorBefore);
    }
    return {median(ourTimes), median(floorTimes)};
}

} // namespace

void measureUnder(const QString &name, const std::function<void()> &ours, const std::function<void()> &floor,
                  double bound, int repeats, const std::function<void()> &before) {
    // No floorBefore here: the floor runs with no setup of its own.
    const auto [ourMedian, floorMedian] = alternatedMedians(ours, floor, repeats, before, {});
    std::printf("%-58s %8.3f ms %8.3f ms  goal under %.0f ms%s\n", name.toUtf8().constData(), ourMedian, floorMedian,
                bound, ourMedian > bound ? "  ABOVE GOAL" : "");
    std::fflush(stdout);
}

void measure(const QString &name, const std::function<void()> &ours, const std::function<void()> &floor, double goal,
             int repeats, const std::function<void()> &before, const std::function<void()> &floorBefore) {
    const auto [ourMedian, floorMedian] = alternatedMedians(ours, floor, repeats, before, floorBefore);
    printTimeLine(name, ourMedian, floorMedian, goal);
}

double processMegabytes(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Lines read like "VmRSS:   123456 kB". After the prefix, the first word is the value in kB,
    // so 123456 / 1024 gives about 120.6 MB. A field not found, or a file that cannot be opened,
    // gives 0.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
