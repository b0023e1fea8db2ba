#pragma once

#include "acts/Sections.h"

class RecordLink;

// The windows the medical record opens: the patient window, and the window that edits each section.
// Each one runs until it closes and refreshes the record's lists itself. They are defined in app/, where
// every window is known, so that the record window and the windows it opens know nothing of each other.
void openPatientWindowFor(RecordLink &record);
void openSectionWindow(Section section, RecordLink &record);
