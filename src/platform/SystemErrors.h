#pragma once

#include <QString>

class QFileDevice;

// What the system says when a file cannot be read or written, put in French for the user: the cause
// first, then the system's own words for whoever has to look further.
namespace SystemErrors {

// The cause of a system error number, as a French sentence ("Le disque est plein.").
QString cause(int errorNumber);

// The cause, then the system's text in parentheses.
QString text(int errorNumber);

// The same for the last failure of a Qt file (the cause from its error kind, then Qt's text).
QString text(const QFileDevice &file);

} // namespace SystemErrors
