#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a headless application, a base folder of its own under
// a temporary folder (with Projects, Drivers and one open project, "Fuzz"), settings kept
// there too, English texts, and message boxes answered at once (counted, never shown).
// The readers take their files by path, so each input is written to the file a reader
// reads and the reader runs on it.
namespace fuzz {

// Call once, from LLVMFuzzerInitialize.
void setUp(int *argc, char ***argv);

// The base folder and the open project's folder.
QString baseFolder();
QString projectFolder();

// Writes the input as the whole of the file.
void writeInput(const QString &path, const std::uint8_t *data, std::size_t size);
// Copies a shipped file into the base folder's Drivers folder.
void installShippedDriver(const QString &name);
// Removes the run-time error log: readers that log every fault would grow it without end.
void clearErrorLog();
// Makes the folder the target started in current again. Windows make the help folder
// current, and libFuzzer finds its corpus and writes its findings relative to it.
void restoreCurrentFolder();

} // namespace fuzz
