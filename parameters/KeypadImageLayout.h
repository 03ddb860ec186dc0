#pragma once

#include <QList>
#include <QtGlobal>

struct tParameter;

// The keypad's 2048-byte memory as the project keeps it (XX.hmi): four blocks of 512
// bytes, the drive's parameter set, user sets 1 and 2, and a block the PC leaves alone.
// A parameter set is a run of 16-bit words, high byte first, one slot per parameter in
// ascending number. The image builder and the keypad copy's reader both walk the slotList
// of keypadSlots(), so the two cannot disagree on where a parameter lies.
namespace keypadimage {

inline constexpr int kImageBytes = 2048;
inline constexpr int kBlockBytes = 512;
inline constexpr int kUserSet1Start = 512;
inline constexpr int kUserSet2Start = 1024;

// Parameters whose words the PC keeps as the keypad holds them (never converted).
bool isKeptWord(int number); // 324, 500..511
// The keypad's own configuration words: a slot in every set, described or not.
bool isKeypadWord(int number); // 600..603, 610, 612

// One parameter's place in a set: its byte offset from the start of the set and the
// number of words (two for P136 and P169, which hold their vector-control twins P990 and
// P991; one for every other parameter).
struct Slot
{
    int number;
    int offset;
    int words;
};

// The slotList of a set for a drive description: P324, P500..P511, P600..P603, P610 and
// P612 always; P023 and every described parameter from P100 on, except P990 and P991,
// which live inside the slotList of P136 and P169.
QList<Slot> keypadSlots(const tParameter &description);

// The bytes one set takes for that description; above kBlockBytes it does not fit.
int setBytes(const QList<Slot> &slotList);

// The word at a byte offset of an image, high byte first: 0..65535.
quint16 wordAt(const QByteArray &image, int offset);
// Stores a word at a byte offset, high byte first.
void setWordAt(QByteArray &image, int offset, quint16 word);

// The first set's firmware version word (P023) as the user sees it: 260 gives "2.60".
QString firmwareVersionOf(const QByteArray &image);

} // namespace keypadimage
