#pragma once

#include <QString>
#include <QtGlobal>

// The largest patient code in use anywhere: in the patient table and in every table of acts, so a
// deleted patient's code, whose acts may remain, is never given to someone else. Each read is an
// indexed max(). A read the store refuses has shown its message and sets *ok to false.
qint64 largestPatientCodeInUse(bool *ok);

// A new patient code (one more than the largest code in use); empty when the store could not be read
// (its failure has been reported). Nothing is stored: a new
// patient form that is abandoned uses up nothing. The save allocates the code again, inside its write.
QString nextPatientCode();
