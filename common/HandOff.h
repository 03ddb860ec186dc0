#pragma once

// The hand-off of the options, the open project and the folders between deliverables,
// which share no memory: only the settings store carries them.
//
// Every public class of a component library runs ClassVars_Read when an object is created
// and ClassVars_Write when it is released; a caller runs ClassVars_Write just before it
// creates the class of a window library or a wizard.
//
// Records: ClassVars_Read writes MyConf, MyProject and guDrive; ClassVars_Write reads them.

// Loads MyConf, sets gintLanguage, loads MyProject and MyTarvenhold, selects the help
// file and loads guDrive for all thirty addresses of the open project.
void ClassVars_Read();
// Saves MyConf, MyProject and MyTarvenhold, then makes the project folder the current
// folder when one is set.
void ClassVars_Write();
