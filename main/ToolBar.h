#pragma once

#include <QStringList>

// The main window's toolbar: 45 keyed buttons in seven groups with separators between
// them, and the placeholder "SelectDrive" that the drive-address selector lies over.
// A button's key is the name of its menu item without "mnu".

// Builds the toolbar of the main window once, when the window loads: pictures from
// Graphics/Icon/ToolBar/<group>, buttons, tooltips, the address selector.
void BuildToolBar();

// The 46 keys in toolbar order, the placeholder "SelectDrive" among them.
const QStringList &toolBarKeys();
// The text id of a button's tooltip (the caption id of its menu item, but
// texts::ParameterConversionToolTip for "ParameterConversion"); 0 for an unknown key. The
// address selector's own tooltip is texts::AddressSelectorToolTip.
int toolBarToolTipId(const QString &key);
