#pragma once

// The program's own pictures, drawn in code so that nothing binary lives in
// the repository and every picture can be regenerated on any machine.

#include <QImage>
#include <QString>
#include <QStringList>

namespace corvane::ui {

// Named pictures of the program's resources:
//   ICONA     window icon, 64 x 64: lightning bolt in a rounded square;
//   BASELEFT  side panel, 132 x 1024: amber gradient with faint circuit traces;
//   TOOLBAR   top bar, 1600 x 32: blue gradient, lighter line at the bottom, faint traces;
//   BOTTONI   command button face, 120 x 32: light rounded face with a thin border;
//   AVVIO     start picture, 400 x 263: name, subtitle, bolt and circuit motif.
// Names are matched ignoring case; an unknown name gives a null QImage.
// AVVIO draws text, so it needs a QGuiApplication.
QImage resourcePicture(const QString &name);

// Background pictures of the folder "sfondi": the main window backgrounds
// ELE_800.jpg (800x600), ELE_1024.jpg (1024x768), ELE_1152_864.jpg (1152x864),
// ELE_1280_960.jpg (1280x960), ELE_1280_1024.jpg (1280x1024), and the screen backgrounds
// ele_800_neutro.jpg (800x600), ele_1024_neutro.jpg (1024x768), ele_1152_neutro.jpg (1152x864),
// ele_1280_960_neutro.jpg (1280x960), ele_1280_1024_neutro.jpg (1280x1024).
// The main ones carry a large faint bolt and circuit motif; the "neutro" ones
// are plainer because forms sit on them.
QStringList backgroundFileNames();

// Names are matched ignoring case. Null for an unknown name.
QImage backgroundPicture(const QString &fileName);

// Writes every background into folder (creating it) as JPEG quality 90;
// existing files are left alone. Returns false if any write failed.
bool writeBackgrounds(const QString &folder);

} // namespace corvane::ui
