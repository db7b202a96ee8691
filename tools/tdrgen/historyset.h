// Pairs with known histories, as an archive holds them: for each pair a reference, later
// measurements of the same line (noise of their own), and for every other pair a last one with
// a new fault at a known distance. Also records whose site block is empty. histories.csv
// beside them names every file's pair, time and role, and the new fault where there is one.
#pragma once

#include <QString>

namespace tdrgen {

// Writes `pairs` histories into `dir`, one folder per site. False with `error` set.
bool writeHistorySet(const QString &dir, int pairs, unsigned seed, QString *error);

} // namespace tdrgen
