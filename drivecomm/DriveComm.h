#pragma once

// The drive communication library, linked into every deliverable that talks to drives;
// each keeps its own link object, parameter tables and status records.
#include "drivecomm/DriveIdentification.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/UnitNames.h"
#include "drivecomm/ValueEntry.h"
