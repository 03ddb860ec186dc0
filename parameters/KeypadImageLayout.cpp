/*
 * Works out where each parameter's word lies in a keypad image, and reads and writes such words
 * high byte first. Offsets come from walking the numbers upwards, so one parameter more or less in
 * the description moves every slot behind it.
 */
#include "KeypadImageLayout.h"

#include "common/Formatting.h"
#include "drivecomm/ParameterTable.h"

#include <QByteArray>

namespace keypadimage {

bool isKeptWord(int number)
{
    return number == 324 || (number >= 500 && number <= 511);
}

bool isKeypadWord(int number)
{
    return (number >= 600 && number <= 603) || number == 610 || number == 612;
}

QList<Slot> keypadSlots(const tParameter &description)
{
    QList<Slot> slotList;
    int offset = 0;
    for (int n = 0; n < kParameterCount; ++n) {
        bool slotted = isKeptWord(n) || isKeypadWord(n);
        if (!slotted && description.blnExists[std::size_t(n)] && n != 990 && n != 991)
            slotted = n == 23 || n >= 100;
        if (!slotted)
            continue;
        // The second word is for the vector-control twin: with P136 at offset 40 the next slot
        // starts at 44.
        const int words = (n == 136 || n == 169) ? 2 : 1;
        slotList.append({n, offset, words});
        offset += 2 * words;
    }
    return slotList;
}

int setBytes(const QList<Slot> &slotList)
{
    return slotList.isEmpty() ? 0 : slotList.last().offset + 2 * slotList.last().words;
}

quint16 wordAt(const QByteArray &image, int offset)
{
    return quint16(quint8(image.at(offset)) * 256 + quint8(image.at(offset + 1)));
}

void setWordAt(QByteArray &image, int offset, quint16 word)
{
    // 1072 is stored as the bytes 4 and 48.
    image[offset] = char(word / 256);
    image[offset + 1] = char(word % 256);
}

QString firmwareVersionOf(const QByteArray &image)
{
    // The first word holds hundredths: 190 stands for 1.9.
    return FormatFirmwareVersion(wordAt(image, 0) / 100.0);
}

} // namespace keypadimage
