#pragma once

#include <QString>

namespace platform {

// Tests install one to see which help page would open, instead of a browser.
class HelpHook
{
public:
    virtual ~HelpHook() = default;
    virtual void show(const QString &helpFile, int contextId) = 0;
};

void installHelpHook(HelpHook *hook);

// Opens a help file (one HTML file per language) at the anchor of a context id,
// "ctx<id>", in the desktop's browser. False when nothing could be opened.
bool showHelp(const QString &helpFile, int contextId);

} // namespace platform
