/*
 * Runs the shared refusal checks on a folder and on a missing file.
 */
#include "UnreadableInput.h"

namespace {

TEST(UnreadableInput, AFolderOrAMissingFileIsRefusedByEveryCommand) {
    TempFolder folder;
    ExpectEveryCommandRefuses({folder.Path().string(), "it is a folder", true});
    ExpectEveryCommandRefuses({folder / "missing.xml", ""});
}

}  // namespace
