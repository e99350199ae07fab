// bugnote: the wizard that composes a feedback report and hands it to mail, clipboard or file.

#include "BugNoteApp.h"

int main(int argc, char** argv) { return RunBugNote(argc, argv); }
