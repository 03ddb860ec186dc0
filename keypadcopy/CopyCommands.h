#pragma once

// The two transfers of the copy window, without its widgets: keypad to PC (the keypad's
// memory into the project's keypad image and parameter files) and PC to keypad (the
// project drive's parameters into the keypad). Every box goes through QDMsg.
//
// Everything runs on the GUI thread; a transfer blocks it frame by frame (the progress is
// repainted after each one).
namespace keypad {

class KeypadLink;

// What the transfers need of the copy window.
class CopyHost
{
public:
    virtual ~CopyHost() = default;
    // Dispositivos_Bloquear / Dispositivos_Liberar: hourglass, direction panels off/on.
    virtual void lockWindow() = 0;
    virtual void releaseWindow() = 0;
    // The progress bar and percentage of the running direction; (0, maximum) clears them.
    virtual void showProgress(int value, int maximum) = 0;
    // Between frames: the window's pending events run, so a key pressed meanwhile reaches
    // platform::EscapeKey before the next frame. The locked window takes no command then.
    virtual void letEventsIn() = 0;
};

// cmdHMIPC: reads the keypad's 2048 bytes, checks its firmware against the drive record,
// writes XX.hmi whole, then XX.par, User1.par and User2.par from its three sets (a set
// that holds no parameters writes no file and keeps an earlier one), then text 1019.
// Records: reads guDrive, MyProject, MyConf; writes guParameter (the address's entry).
void copyKeypadToPc(KeypadLink &link, CopyHost &host, int address);

// cmdPCHMI: checks XX.hmi, XX.par and the contents that go into the keypad, rebuilds
// XX.hmi (CommunicateClass::GeraArquivoHMI), writes its 2048 bytes into the keypad,
// shows text 1019, then sends the end frame, and compares the image's firmware with the
// drive record. A failed rebuild stops before anything is sent.
// Records: reads guDrive, MyProject, MyConf; writes guParameter (the address's entry).
void copyPcToKeypad(KeypadLink &link, CopyHost &host, int address);

} // namespace keypad
