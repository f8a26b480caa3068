// The pictures and skeleton files each screen looks up on its first visit, shipped
// with the game (first_visits.txt), one block per screen and window shape. A screen
// learns its own list the first time it is built in a run; until then, the shipped
// one lets the tap that opens it decode its pictures during the press and the fade,
// as every later visit does, instead of in the frames of its build.
#pragma once

#include <string>
#include <vector>

// The shape a list is for: "wide" in a 16:9 window (isIphone5, which takes the _i5
// pictures), "standard" in every other.
std::string firstVisitShape(bool wide);

// Reads first_visits.txt and hands the engine the lists for this window's shape.
// A missing file or a damaged line is logged and passed over; the screens it leaves
// out decode their pictures as they are built, as before.
void expectFirstVisits();
// The same from a list's text (`source` names it in the log); the number of screens
// whose lists were taken.
int expectFirstVisitsFrom(const std::string& text, const std::string& source, bool wide);

// The lines of a block for what `screen` was seen to look up in this run, in the
// list's form: what makes first_visits.txt anew.
std::string firstVisitBlock(const std::string& screen, bool wide);
