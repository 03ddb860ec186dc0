#pragma once

// The launchers of the initial power-up and self-tuning wizards: each publishes the
// settings, creates the wizard's class, runs the wizard for the project's selected
// address and releases the class. The caller must have closed its own link first.
// Records: reads MyConf, MyProject.
void Wizard_InitialPowerup();
void Wizard_Ostiva();
