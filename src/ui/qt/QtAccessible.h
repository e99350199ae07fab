#pragma once
// What Qt's accessibility sees of the back end's own panes, radio buttons and labels: the roles
// the core gives them (frame or dialog, panel or named grouping, static text or link) and a radio
// button's checked state, which Qt would otherwise take for a check box's.

// Installs the interfaces for the widgets of the back end's native objects; once per process.
void InstallAccessibleFactory();
