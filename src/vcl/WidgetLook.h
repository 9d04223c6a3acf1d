// The look of the program's widgets (bars, buttons, labels, boxes, menus, the help window): the
// classic, unthemed look, the one the program opens in, or the desktop's widget style and colours.
// What the program paints itself (a canvas, a picture) keeps its colours in either.
#pragma once

// Remembers the style and colours the desktop would have given, then puts the classic look on;
// the application does it once, as it starts.
void StartInClassicLook();
// Whether the desktop's look is on.
bool DesktopLook();
// The desktop's look, its colours read from the desktop as it is put on (a KDE colour scheme, or
// dark ones of the program's where the settings portal says the desktop prefers dark, once it
// answers), or the classic look back, on every widget at once.
void SetDesktopLook(bool On);
