#pragma once
// The dossier's stored passwords brought to salted hashes, stamped with the program version.
namespace upgrade {

class StepRun;

// Below version 800 (or none) the stored values are as typed; from 800 a value that is not
// a hash is the older three-digit coding. The password columns are widened to hold a hash
// first; the passwords and the stamp are written in one transaction.
void ChangePasswords(StepRun& s);

} // namespace upgrade
