#pragma once

// The style of the program's lists: a drop-down list opens as a list under its box, showing
// the rows its maxVisibleItems asks for, where some styles (Fusion) open a menu as tall as the
// screen. Set once on the application; the style it wraps is the one in use.
void UseListPopupStyle();
