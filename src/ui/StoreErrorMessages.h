#pragma once

// From now on every failure the store reports is shown to the user in a message box, with its title
// and text ("Erreur Check DatabaseQuery" and the engine's words, "Info" for a file that cannot open).
void showStoreErrorsToTheUser();
