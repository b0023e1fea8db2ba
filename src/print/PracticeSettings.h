#pragma once

#include "print/PracticeDetails.h"

#include <QString>

// The practice details live in a small file of the data folder, so that a backup carries them.
namespace PracticeSettings {

// The file's name inside the data folder.
inline constexpr const char *FileName = "cabinet.json";

enum class ReadResult { Read, Missing, Damaged };

// Reads the details from a file; `details` is only changed when the result is Read. An empty file
// (an earlier write that never completed) counts as missing.
ReadResult read(const QString &path, PracticeDetails &details);

// Writes the details to a file readable by its owner alone, replacing the old file only once the new one
// is complete. False when it could not be written (the cause, in French, goes to `error`); the old file
// then stays as it was.
bool write(const QString &path, const PracticeDetails &details, QString *error = nullptr);

// At start-up: remembers the data folder and makes its details the printed ones. A missing file gives the
// sample practice; a damaged one gives the sample too, the file left as it is until the details are saved
// again, and the sentence the user is to be told (empty when the file was read or missing).
[[nodiscard]] QString load(const QString &dataFolder);

// Saves the details into the data folder read at start-up and makes them the printed ones. On failure
// `error` receives the sentence and its cause, and the printed details and the file stay as they were.
bool save(const PracticeDetails &details, QString *error);

} // namespace PracticeSettings
