// A box's own title bar: its title and a close button, drawn by the box, in place of the window
// manager's frame.
#pragma once

class QDialog;

// The box asks the window manager for no frame and draws its own title bar, with its title and a
// close button that closes it as the manager's would; a press elsewhere on the bar moves it. Once,
// before the box is first shown.
//
// Why: a manager's frame gives a box whatever buttons the manager likes. Openbox draws minimise
// on every dialog, whatever the box asks (it reads the motif hints' functions only for moving
// and resizing), and a refused maximise as a dimmed button between the two; i3 and sway draw a
// title and no button at all. Only the box's own bar is the same under every manager. On Windows
// and macOS, whose own frame gives a dialog its close button alone, the box keeps that frame.
void GiveOwnTitleBar(QDialog& Box);
