// The session ending: the system asks the program to end (SIGTERM, as a desktop sends when the
// user logs out or shuts down), and the program ends as if the player had closed the window.
#pragma once

class TForm;

// From now on, a request to end closes every box that is open and then the form, from the message
// loop, as Close does; no box opens while it closes.
void CloseFormOnSessionEnd(TForm* Form);
