#pragma once

namespace corvane::app {

// Makes Qt's own texts Italian: Italian (Italy) as the default locale, so that
// calendars and date pickers name months and days in Italian, and Qt's Italian
// translations, so that its dialogs and standard buttons say "Annulla", "Apri"...
// Safe to call more than once. Returns false when the translations are missing
// (the locale is set all the same).
bool useItalianLanguage();

} // namespace corvane::app
