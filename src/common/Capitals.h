#pragma once

#include <QString>
#include <QStringView>

// The capitals of a text as the capitals fields keep it. Every letter takes its own capital, one
// character for one, except where that capital would be read as something else in a French medical
// text:
// - the micro sign (µ) and every Greek letter stay as typed: they are symbols there (µg, β-bloquant,
//   γ-GT), and their capitals read as Latin letters ("µG" would print "MG", a thousand-fold dose);
// - the dotless ı stays dotless, ß stays ß (its capital "SS" would respell a name), and a letter
//   whose capital is more than one character (ŉ, ǰ) stays as it is;
// - combining marks stay marks (the iota below would become a capital letter);
// - the typographic ligatures ﬀ ﬁ ﬂ ﬃ ﬄ ﬅ ﬆ become the capitals of the letters they join (FI, FL…):
//   they are only a way of drawing those letters, and a name pasted from a PDF is then spelt as typed.
QString toCapitals(QStringView text);
