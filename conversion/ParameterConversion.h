#pragma once

#include "conversion/ConversionTypes.h"

#include <QString>

// The conversion engine: turns the parameter set of one KVX-09 of the open project, held
// in guDrive(intAddress) and guParameter(intAddress), from contents valid for one firmware
// version into contents valid for another, in memory. Apart from the conversion log of the
// open project it writes no file; its callers store the result.
//
// Versions are version keys, the first three characters of a firmware version ("2.6").
// Between the convertible versions "2.4", "2.6" and "3.1" the conversion is automatic,
// one neighbouring step and its rule set at a time; any other pair is converted by hand
// after the user agrees. Either way the user reviews and may correct the result in the
// review window before it is kept.
//
// Before the call the drive record holds the drive's type and current firmware version
// and the parameter table the description of that version with the contents to convert.
// Everything runs on the GUI thread; the questions and the review window are modal.

// The entry point. True when the table now holds the destination version's description
// with the converted contents and the drive record its firmware version (key and "0").
// False when nothing changed: the user declined the conversion by hand, or the
// communication driver of a version on the way could not be loaded (the user has been
// told, and the drive record and table are as they were before the call).
// Records (these three): read MyProject (the log's folder); read and write guDrive,
// guParameter.
bool Conversao(int intAddress, const QString &vOrigem, const QString &vDestino);
bool conversaoAutomatica(int intAddress, const QString &vOrigem, const QString &vDestino);
bool conversaoManual(int intAddress, const QString &vOrigem, const QString &vDestino);

// Moves the contents into the parameter table of version vDestino: the drive record takes
// the firmware version vDestino and "0", the version's driver is loaded, the factory
// settings are filled in and every content of the old table that the new one describes
// is put back. False (the table cleared) when the driver could not be loaded.
// Records: writes guDrive, guParameter.
bool TransferParameterContentToVersion(int intAddress, const QString &vDestino);

// Fills the table of the address with factory settings (the fixed texts of the drive
// type's special parameters, else each described parameter's numeric factory text).
// Records: reads guDrive; writes guParameter.
void RestoreParametersDefault(int intAddress);

// Runs the rule set of one step (KVX-09 only; any other type or pair does nothing).
// Records: reads MyProject (the log's folder), guDrive; writes guParameter.
void UpdateParameterContent(int intAddress, const QString &vOrigem, const QString &vDestino,
    ParameterTexts &ListaParametrosAlterados);

// Shows the review window when any parameter has a status; OK there writes the reviewed
// table back into guParameter(intAddress).
// Records: reads guDrive; reads and writes guParameter.
void GridShow(int intAddress, const QString &vOrigem, const QString &vDestino,
    const ParameterTexts &ListaParametrosAlterados,
    const ParameterTexts &OriginalVersionAdjustableRange,
    const ParameterTexts &OriginalVersionUserSettings);
