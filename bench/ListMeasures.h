#pragma once

#include <QString>

class DirectSqlite;

// The lists that read only the rows they show, as the user meets them, at any size of practice: the
// patient window and the tables window from the click until their list is painted, the journals' choice
// of a patient's name opened; each beside the floor of reading the rows shown directly, and under a
// bound of its own. Then the credits journal's choice, which still reads every patient when its page is
// first shown. `size` names the practice in the lines; the store is open on its data.
void measureListsShown(DirectSqlite &direct, const QString &size);
