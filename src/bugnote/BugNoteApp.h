#pragma once
// Start-up of bugnote: the cipher and the persistence context set up before any window, then the
// application titled "Orbanel Feedback" with its two modules and the wizard window.

class TApplication;
class TfrmMainBugReporter;

// The process-wide set-up that precedes every window: the cipher slots filled (and the random
// generator seeded) and the persistence context made with its standard wrappers.
void InitBugNoteUnits();
// Creates dmLangDict, dmMainBugNote and frmMainBugReporter, in this order, owned by Application;
// the window gets the report builder and becomes the main window. Answers the window.
TfrmMainBugReporter& CreateBugNoteForms(TApplication& application);
// Runs the program until its window closes; answers the exit code. With the environment
// variable ORB_EXIT_WHEN_SHOWN set to 1 the program ends as soon as its window is first on
// screen (start-up measurements).
int RunBugNote(int argc, char** argv);
