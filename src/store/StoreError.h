#pragma once

#include <QString>
#include <functional>

// A failure of the store, as a value: what the user is told (a title and the French sentence, with the
// file and the engine's own words on a second line when the engine refused a statement) and, for the
// record, the engine's code and the file it happened on.
struct StoreError {
    QString title;
    QString text;
    int engineCode = 0; // 0 when the engine did not fail (a file refused before any statement)
    QString file;
};

// Where the store's failures go as they happen, each once: the windows show them to the user, a tool
// writes them out or leaves them. With no listener they are only kept as the connection's last error.
namespace StoreErrors {

using Listener = std::function<void(const StoreError &)>;
void setListener(Listener listener);
void report(const StoreError &error);

} // namespace StoreErrors
