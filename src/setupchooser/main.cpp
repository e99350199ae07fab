// setupchooser: the dialog that starts the product's installers.

#include "SetupChooserApp.h"

int main(int argc, char** argv) { return RunSetupChooser(argc, argv); }
