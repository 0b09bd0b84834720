#pragma once
// Resource numbers of Kavilo.EXE; the icon is the first, as Explorer shows the first.
#define IDI_KAVILO 1
#define IDB_PANEL 101
#define IDB_CHOOSER 102
