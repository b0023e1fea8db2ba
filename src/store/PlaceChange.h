#pragma once

#include "store/DataTransfer.h"
#include "store/ServerAddress.h"

#include <QDateTime>
#include <QString>

// Moving a practice between this computer's files and the practice's server. The store must be closed
// meanwhile (the caller opens it again on the place chosen at the end). Nothing half done is ever left as
// the chosen place: the choice changes only once the data is complete and checked where it goes.
namespace PlaceChange {

// Copies the data folder's 23 files into the server's empty database (one transaction, row counts
// checked), then makes the server the working folder's choice. The files stay as they were. Empty when
// done, otherwise the cause in French, and the choice stays as it was.
QString toServer(const QString &workingFolder, const ServerAddress &address, const DataTransfer::Progress &progress);

struct Outcome {
    QString error;     // empty when the choice is now this computer, on the server's data
    QString keptAside; // the folder holding the table files the data folder had before, if it had any
};

// Writes the server's 23 tables into new files, checks them, puts the data folder's table files aside
// (never overwritten: into a folder named after the moment, beside the data folder) and the new files in
// their place, then makes this computer the working folder's choice. On failure the data folder and the
// choice are as they were.
Outcome toThisComputer(const QString &workingFolder, const ServerAddress &address, const QDateTime &moment,
                       const DataTransfer::Progress &progress);

} // namespace PlaceChange
