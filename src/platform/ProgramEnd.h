#pragma once

#include <functional>

// Ends the whole program from wherever it is (every window's loop returns, then the main one); tests
// record the request instead.
namespace ProgramEnd {

void request();

using Handler = std::function<void()>;
void setHandler(Handler handler);

} // namespace ProgramEnd
