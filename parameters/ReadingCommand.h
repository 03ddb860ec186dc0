#pragma once

// Reading all parameters of a drive into the project, as the main program's Read command
// runs it through CommunicateClass::ShowReading: open the link, load the drive's
// description, check that it answers, read, then show the read-error list or the success
// message, and close the link on every path. Runs on the GUI thread.
//
// Writes gintDriveAddress, guParameter[address] and gobjPellor (open only during the call);
// reads guDrive, MyProject and MyConf.
void ShowReadingCommand(int intDriveAddress);
