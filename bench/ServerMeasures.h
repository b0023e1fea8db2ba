#pragma once

#include <QString>

// The practice on a server of its own on this computer: a throwaway cluster is started, the practice's
// files in `data` are copied into a fresh database with the program's own transfer, the store is opened
// on it and the record, the patient window, the journals of a year and a save are measured, each beside
// the same statements run through libpq alone. The cluster is stopped at the end, even when a measure
// fails. False, with the reason printed, when no server could be started.
bool measureOnServer(const QString &data);
