#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// A chart file of any length for the chart window's tests and benchmarks: drive address 01,
// Manual trigger, `curves` parameters (004, 007, 009, 012 in turn), and point i (from 1)
// holding i on curve 1, i + 1000000 on curve 2, and so on. The header is 20 lines, so
// point i stands on line 20 + i.
inline constexpr qint64 kGeneratedFirstDataLine = 21;

inline bool writeGeneratedChart(const QString &path, qint64 points, int curves = 2)
{
    static const char *kNumbers[] = {"004", "007", "009", "012"};
    QByteArray text = "[INFO]\r\nDrive Address=01\r\nNumber of Parameters=0"
        + QByteArray::number(curves) + "\r\n";
    for (int k = 0; k < 4; ++k)
        text += "PXXX" + QByteArray::number(k + 1) + "=" + (k < curves ? kNumbers[k] : "") + "\r\n";
    text += "Scan Time=200\r\nUnit=ms\r\nNumber of Points=" + QByteArray::number(points)
        + "\r\nTrigger Mode=Manual\r\nEvent=\r\nPXXX=\r\nContent=\r\n"
          "Start Date=01/02/2026\r\nStart Time=10:00:00\r\nEnd Date=01/02/2026\r\n"
          "End Time=10:05:00\r\n\r\n[TIME/CONTENT]\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    QByteArray chunk;
    for (qint64 i = 1; i <= points; ++i) {
        chunk += "#10:00:00";
        for (int k = 0; k < 4; ++k) {
            chunk += '#';
            if (k < curves)
                chunk += QByteArray::number(i + k * 1000000);
        }
        chunk += "#\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    return file.write(chunk) == chunk.size() && file.flush();
}
