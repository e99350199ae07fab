#pragma once
// Reading received report files on the threads that load them, each thread with a buffer it
// keeps from file to file.

#include <string>

#include "FileReadAhead.h"

// Reads the file Name whole into File (its Name, Text and Error as ReadFileText gives them),
// reusing the room File.Text already holds.
void ReadFileTextInto(const std::string& name, TFileText& file);
// The number of cores this process may run on (at least 1).
unsigned UsableCores();
