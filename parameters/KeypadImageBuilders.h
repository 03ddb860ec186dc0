#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The two files of the keypad memory copy that need this library's parameter tables: the
// keypad image built from a drive's parameter file, and a parameter file written from
// the pairs the copy decoded from a block of keypad memory. No telegram is sent; a
// link object is made for value conversions only.
//
// Everything runs on the GUI thread.

// Rebuilds the address's keypad image (XX.hmi) from its parameter file (XX.par): the
// first 512 bytes are written anew, the kept words (P324, P500..P511) and every byte from
// 512 on stay as an existing image holds them. A new image of a firmware 1.9x drive gets
// the keypad's configuration words 227, 128, 4, 1072, 0, 0. False, after a message that
// names the cause, when a content cannot be stored (not numeric, outside -32768..65535),
// when P295, P400 or P401 is zero or missing for the motor words, when an existing image
// is not 2048 bytes long or when the image could not be written; the old image then stays.
// Records: reads guDrive, MyProject, MyConf; writes guParameter (the address's entry).
bool BuildKeypadImage(int address);

// Writes the parameter file from pairs of number and content, all of them but P324 and
// P500..P511 (the keypad keeps those) and, for a KVX-09, P990 and P991. False, after a
// message, when the file could not be written.
// Records: writes guParameter (the address's entry); reads guDrive.
bool WriteParameterFileFromPairs(const QString &fileName, int address, const QList<qint32> &numbers,
    const QStringList &contents);
