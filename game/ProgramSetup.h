#pragma once
// What the program sets on its application object once, before any window is made.
//
// Names: the organisation and application under which the settings are kept. No display
// name is set: the window system would add it to every window's title ("Параметры —
// Борвиды"), and each window's title is its own caption.
//
// Language: the program speaks Russian whatever the system's locale. Dates and numbers are
// formatted the Russian way, Qt's own texts (standard buttons, file dialogs) come from its
// Russian translation, and Qt's file dialogs show sizes, types and dates in Russian in
// columns wide enough for them.

class QCoreApplication;

// Returns false when Qt's Russian translation was not found; the program still runs, with
// only Qt's own few texts in English.
bool SetUpApplication();

// The application and organisation names the settings store is kept under.
inline constexpr const char* ProgramApplicationName = "Borvidy";
inline constexpr const char* ProgramOrganizationName = "Mornaval Company";
