#pragma once

#include <QString>

// A restore replaces the data files one after the other. Before its first write it leaves a mark beside
// the data folder naming its safety copy, and removes it when the data is whole again (restored, or put
// back). A start that finds the mark knows a restore was cut short (a crash, a power cut, a restore that
// could not be undone) and puts the safety copy back before any file is opened.
namespace InterruptedRestore {

// The mark's path for a data folder.
QString markPath(const QString &dataFolder);

// Leaves the mark, on the disk when it returns. Empty when done, otherwise the reason.
QString begin(const QString &dataFolder, const QString &safetyCopy);

// Removes the mark.
void end(const QString &dataFolder);

// At start-up, before the data files are opened: when a restore was cut short, the data as it was before
// it comes back from its safety copy, and the user is told. False when the program must end (the safety
// copy could not be put back; the user has been told why, and the mark stays for the next start).
bool recover(const QString &dataFolder);

} // namespace InterruptedRestore
