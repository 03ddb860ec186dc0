/*
 * Turns an address's parameter table, or entries the caller supplies, into the text of a parameter
 * file; both ways end in WriteParameterFileEntries, so the line format is set in one place.
 */
#include "conversion/ParameterFileWriter.h"

#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "common/TextFile.h"
#include "conversion/ConversionLogging.h"
#include "drivecomm/ParameterTable.h"

#include <QStringList>

bool SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress)
{
    // Checked first because the address indexes guParameter and guDrive below.
    if (!isDriveAddress(intAddress)) {
        qCCritical(lcConversion) << "SalvaParametrosNoArquivoPAR called with address" << intAddress;
        return false;
    }
    const tParameter &table = guParameter[std::size_t(intAddress)];
    const bool kvx09 = guDrive[std::size_t(intAddress)].strType == model::KVX09;
    QList<ParameterFileEntry> entries;
    for (int n = 0; n < kParameterCount; ++n) {
        // Only a KVX-09 skips 990 and 991; for another type they are written when the table
        // describes them.
        if (!table.blnExists[std::size_t(n)] || (kvx09 && (n == 990 || n == 991)))
            continue;
        entries.append({n, table.strContent[std::size_t(n)]});
    }
    return WriteParameterFileEntries(strFileName, entries);
}

bool WriteParameterFileEntries(const QString &strFileName, const QList<ParameterFileEntry> &entries)
{
    // Without entries the file still gets this header line.
    QStringList lines{QStringLiteral("[PARAMETERS]")};
    for (const ParameterFileEntry &entry : entries)
        lines << FormatPXXX(entry.number) + u'=' + entry.content;
    return writeTextFileLines(strFileName, lines);
}
