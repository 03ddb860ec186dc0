#pragma once

// Everything of the common library, for a deliverable that uses most of it. Like the rest
// of the program, it runs on the GUI thread only.
#include "common/ErrorLog.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/HandOff.h"
#include "common/InputBox.h"
#include "common/Lists.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Printing.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
